#pragma once
// A row of the character screen; rows are listed in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class CharacterList : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t index = 0;
    bool isMainCharacter = false;
    bool showStat = false;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("index", r.index);
        v("isMainCharacter", r.isMainCharacter);
        v("showStat", r.showStat);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
