/*
 * Appends each primitive to one growing byte buffer in the layout BinaryReader expects. Integers,
 * floats and counts all end in WriteUInt32, which puts the lowest byte first whatever the host's
 * byte order.
 */
#include "tables/BinaryWriter.h"

#include <bit>
#include <limits>

#include "platform/core/Errors.h"

namespace Tables {

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteSingle(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    if (text.size() > std::numeric_limits<std::int32_t>::max()) {
        throw Platform::ArgumentOutOfRange("text: longer than a table string can hold");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low eight bits and the set top bit means more follow: 300 is written
        // as AC, then 02.
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void BinaryWriter::WriteCount(std::size_t count) {
    // A larger count would turn negative as an Int32, which ReadCount rejects.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Platform::ArgumentOutOfRange("count: more elements than a table array can hold");
    }
    WriteInt32(static_cast<std::int32_t>(count));
}

void BinaryWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace Tables
