#pragma once
// A history collectible; its title is the UI string under the same number.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class History : public BReader {
public:
    std::int32_t num = 0;
    std::string imageCode;
    std::int32_t spriteGroup = 0;
    std::int32_t informationCode = 0;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("imageCode", r.imageCode);
        v("spriteGroup", r.spriteGroup);
        v("informationCode", r.informationCode);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
