#pragma once
// A prologue page, shown instead of the chat at the chat id it is numbered with.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Prologue : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t titleCode = 0;
    std::int32_t subtitleCode = 0;
    std::string imageCode;
    std::string bgm;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("titleCode", r.titleCode);
        v("subtitleCode", r.subtitleCode);
        v("imageCode", r.imageCode);
        v("bgm", r.bgm);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
