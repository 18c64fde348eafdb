#pragma once
// The words of one chat node in one language.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class ChatLanguage : public BReader {
public:
    std::int32_t num = 0;
    std::string content;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("content", r.content);
    }

    std::int32_t Num() const { return num; }
    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
