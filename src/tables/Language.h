#pragma once
// A user-interface string of the language whose file it came from.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Language : public BReader {
public:
    std::int32_t num = 0;
    std::string content;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("content", r.content);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
