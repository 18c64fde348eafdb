#pragma once
// An ending, a dream ending or a death, and the chat id where play resumes after it.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class End : public BReader {
public:
    std::int32_t num = 0;
    std::int32_t subtitleCode = 0;
    std::string imageCode;
    std::int32_t resetID = 0;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("subtitleCode", r.subtitleCode);
        v("imageCode", r.imageCode);
        v("resetID", r.resetID);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
