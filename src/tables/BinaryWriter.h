#pragma once
// Writes the primitives of a table file; the inverse of BinaryReader, used by the content
// compiler and by tests that build table files.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Tables {

class BinaryWriter {
public:
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value);
    void WriteSingle(float value);
    void WriteBoolean(bool value) { _bytes.push_back(value ? 1 : 0); }
    void WriteString(std::string_view text);
    void WriteCount(std::size_t count);
    void WriteRaw(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Tables
