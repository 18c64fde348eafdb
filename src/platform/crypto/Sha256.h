#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Bytes.h"

namespace Platform {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    using Digest = std::array<std::uint8_t, DigestSize>;

    static Digest Hash(ByteView data);
    static Digest Hash(std::string_view text) { return Hash(View(text)); }
};

// Lower-case hexadecimal form of a byte string, as digests are usually shown.
std::string ToHex(ByteView bytes);

}  // namespace Platform
