#pragma once
// The byte buffers every facility passes around: file contents, decoded pictures and
// sounds, ciphertexts, save files.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string ToText(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline ByteView View(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace Platform
