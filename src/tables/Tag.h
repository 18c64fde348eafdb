#pragma once
// The table form of the script vocabulary. No Tag file is loaded: the enumerations are fixed in
// the program, so Regist enters nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Tag : public BReader {
public:
    std::int32_t Num = 0;
    std::string Type;
    std::string NodeType;
    std::string Command;
    std::string Parameter;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Num", r.Num);
        v("Type", r.Type);
        v("NodeType", r.NodeType);
        v("Command", r.Command);
        v("Parameter", r.Parameter);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return Num; }
};
