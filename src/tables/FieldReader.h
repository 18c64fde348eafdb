#pragma once
// Reads a record's fields from a table file in the order its Fields() visits them; the
// same list drives the compiler's writer and the dump tool, so a layout is written once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/BReader.h"
#include "tables/BinaryReader.h"

namespace Tables {

class FieldReader {
public:
    explicit FieldReader(BinaryReader& reader) : _reader(reader) {}

    void operator()(std::string_view, std::int32_t& value) { value = _reader.ReadInt32(); }
    void operator()(std::string_view, std::uint32_t& value) { value = _reader.ReadUInt32(); }
    void operator()(std::string_view, float& value) { value = _reader.ReadSingle(); }
    void operator()(std::string_view, bool& value) { value = _reader.ReadBoolean(); }
    void operator()(std::string_view, std::string& value) { value = _reader.ReadString(); }
    void operator()(std::string_view, std::vector<std::int32_t>& values) {
        values = _reader.ReadArray(&BinaryReader::ReadInt32, 4);
    }
    void operator()(std::string_view, std::vector<std::uint32_t>& values) {
        values = _reader.ReadArray(&BinaryReader::ReadUInt32, 4);
    }

private:
    BinaryReader& _reader;
};

// The body of every record's Read: the base check, then the fields in order.
template <class R>
bool ReadRecord(R& record, BinaryReader* reader) {
    if (!record.BReader::Read(reader)) return false;
    FieldReader visit(*reader);
    R::Fields(record, visit);
    return true;
}

}  // namespace Tables
