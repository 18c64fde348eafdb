#pragma once
// One record of the credits text: a section heading, a credited line, or both.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Credit : public BReader {
public:
    std::int32_t num = 0;
    std::string position;
    std::string name;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("position", r.position);
        v("name", r.name);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
