#pragma once
// Reads the primitives of a table file from bytes in memory: little-endian Int32, UInt32
// and Single, one-byte Booleans, strings with a 7-bit length prefix, Int32-counted arrays.
// Every length and count comes from outside, so each is checked against the bytes that
// remain before anything is reserved; running out of bytes is a DataError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tables {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Position() const { return _position; }
    std::size_t Length() const { return _bytes.size(); }
    std::size_t Remaining() const { return _bytes.size() - _position; }
    bool AtEnd() const { return _position >= _bytes.size(); }

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadSingle();
    bool ReadBoolean();
    std::string ReadString();
    // An array count: never negative, and never more elements of `elementSize` bytes than
    // the remaining bytes could hold.
    std::size_t ReadCount(std::size_t elementSize);

    template <class T>
    std::vector<T> ReadArray(T (BinaryReader::*readOne)(), std::size_t elementSize) {
        const std::size_t count = ReadCount(elementSize);
        std::vector<T> values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) values.push_back((this->*readOne)());
        return values;
    }

private:
    const std::uint8_t* Take(std::size_t size);

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

}  // namespace Tables
