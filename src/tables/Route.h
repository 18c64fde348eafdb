#pragma once
// A story route and its checkpoints.
#include <cstdint>
#include <string>
#include <vector>

#include "tables/BReader.h"

class Route : public BReader {
public:
    std::int32_t num = 0;
    std::vector<std::int32_t> checkpointCodes;

    // The fields in file order; R is the record or a const record, V takes (name, member).
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("num", r.num);
        v("checkpointCodes", r.checkpointCodes);
    }

    bool Read(Tables::BinaryReader* reader) override;
    bool Regist() override;
    std::int32_t NUM() const override { return num; }
};
