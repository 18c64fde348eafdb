#pragma once
// An achievement: its picture, and its title under the same number in the UI strings.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Achievement : public BReader {
public:
    std::int32_t num = 0;
    std::string imageCode;
    std::int32_t informationCode = 0;
    std::string exclusiveThumbnail;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("imageCode", r.imageCode);
        v("informationCode", r.informationCode);
        v("exclusiveThumbnail", r.exclusiveThumbnail);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
