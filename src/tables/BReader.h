#pragma once
// The base of every table record. A table file is records back to back; the parse step
// makes a record, lets it Read itself and then Regist itself into its dictionary, until
// Read answers false at the end of the data.
#include <cstdint>

#include "tables/BinaryReader.h"

class BReader {
public:
    virtual ~BReader() = default;

    // False when there is no reader or nothing is left to read; records call this first.
    virtual bool Read(Tables::BinaryReader* reader);
    virtual bool Regist();
    virtual std::int32_t NUM() const;
};
