#pragma once
// A row of the parameter table; loaded, but the values that matter are fixed in the program.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class PR : public BReader {
public:
    std::int32_t Num = 0;
    std::string Type;
    std::string Key;
    std::string Value;
    std::string Comment;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Num", r.Num);
        v("Type", r.Type);
        v("Key", r.Key);
        v("Value", r.Value);
        v("Comment", r.Comment);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return Num; }
};
