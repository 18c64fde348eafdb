#pragma once
// A character of the story; numbers run 0..N-1 and index the saved character states.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Character : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t nameCode = 0;
    std::int32_t profileImageCode = 0;
    std::int32_t wallpaperImageCode = 0;
    std::int32_t informationCode = 0;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("nameCode", r.nameCode);
        v("profileImageCode", r.profileImageCode);
        v("wallpaperImageCode", r.wallpaperImageCode);
        v("informationCode", r.informationCode);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
