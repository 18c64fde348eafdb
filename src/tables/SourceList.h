#pragma once
// A sprite name referred to by number from other tables.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class SourceList : public BReader {
public:
    std::int32_t Num = 0;
    std::string Image;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Num", r.Num);
        v("Image", r.Image);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return Num; }
};
