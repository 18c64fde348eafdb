#pragma once
// Writes a record's fields in the order its Fields() visits them: the content compiler's
// side of the layout that FieldReader reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/BinaryWriter.h"

namespace Tables {

class FieldWriter {
public:
    explicit FieldWriter(BinaryWriter& writer) : _writer(writer) {}

    void operator()(std::string_view, const std::int32_t& value) { _writer.WriteInt32(value); }
    void operator()(std::string_view, const std::uint32_t& value) { _writer.WriteUInt32(value); }
    void operator()(std::string_view, const float& value) { _writer.WriteSingle(value); }
    void operator()(std::string_view, const bool& value) { _writer.WriteBoolean(value); }
    void operator()(std::string_view, const std::string& value) { _writer.WriteString(value); }
    template <class T>
    void operator()(std::string_view, const std::vector<T>& values) {
        _writer.WriteCount(values.size());
        for (const T& value : values) (*this)({}, value);
    }

private:
    BinaryWriter& _writer;
};

template <class R>
void WriteRecord(const R& record, BinaryWriter& writer) {
    FieldWriter visit(writer);
    R::Fields(record, visit);
}

}  // namespace Tables
