/*
 * Decodes table primitives by moving one position forward over bytes the reader does not own. The
 * fixed-size reads and the text of strings all go through Take, which checks the bounds and then
 * advances. Strings and arrays first decode a length or count and test it against the remaining
 * bytes, so a corrupt value raises DataError before it can cause a huge allocation.
 */
#include "tables/BinaryReader.h"

#include <bit>
#include <cstring>

#include "platform/core/Errors.h"

namespace Tables {

// The check precedes the advance, so a failed call leaves the position unmoved and Remaining can
// never wrap below zero. The returned pointer aims into the caller's bytes and lives only as long
// as they do.
const std::uint8_t* BinaryReader::Take(std::size_t size) {
    if (size > Remaining()) {
        throw Platform::DataError("truncated record: " + std::to_string(size) +
                                  " bytes needed at byte " + std::to_string(_position) + ", " +
                                  std::to_string(Remaining()) + " left");
    }
    const std::uint8_t* at = _bytes.data() + _position;
    _position += size;
    return at;
}

std::uint32_t BinaryReader::ReadUInt32() {
    const std::uint8_t* p = Take(4);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t BinaryReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

float BinaryReader::ReadSingle() {
    return std::bit_cast<float>(ReadUInt32());
}

bool BinaryReader::ReadBoolean() {
    return *Take(1) != 0;
}

std::string BinaryReader::ReadString() {
    const std::size_t start = _position;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups of seven bits cover 32 bits; a sixth byte can only be corruption.
        if (shift > 28) {
            throw Platform::DataError("malformed string length at byte " + std::to_string(start));
        }
        const std::uint8_t byte = *Take(1);
        // The fifth byte supplies bits 28 to 31, so only its low four bits may be set; this also
        // refuses a continuation bit here.
        if (shift == 28 && (byte & 0xf0) != 0) {
            throw Platform::DataError("malformed string length at byte " + std::to_string(start));
        }
        // Low groups come first: bytes AC 02 give 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining()) {
        throw Platform::DataError("truncated record: string of " + std::to_string(length) +
                                  " bytes at byte " + std::to_string(start) + ", " +
                                  std::to_string(Remaining()) + " left");
    }
    const std::uint8_t* text = Take(length);
    return std::string(reinterpret_cast<const char*>(text), length);
}

std::size_t BinaryReader::ReadCount(std::size_t elementSize) {
    const std::size_t at = _position;
    const std::int32_t count = ReadInt32();
    if (count < 0) {
        throw Platform::DataError("negative array count " + std::to_string(count) + " at byte " +
                                  std::to_string(at));
    }
    const auto wanted = static_cast<std::size_t>(count);
    // Dividing avoids the overflow that multiplying count by size could cause. With 10 bytes left
    // and 4-byte elements, 10 / 4 = 2, so a count of 3 is refused. An element size of zero skips
    // the check.
    if (elementSize > 0 && wanted > Remaining() / elementSize) {
        throw Platform::DataError("truncated record: array of " + std::to_string(count) +
                                  " elements at byte " + std::to_string(at) + ", " +
                                  std::to_string(Remaining()) + " bytes left");
    }
    return wanted;
}

}  // namespace Tables
