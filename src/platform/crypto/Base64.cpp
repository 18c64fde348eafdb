#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

namespace Platform {

std::string Base64::Encode(ByteView data) {
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    if (data.empty()) return text;
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                       static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return Bytes{};
    // EVP_DecodeBlock counts the bytes a padding character stands for as decoded zeros, and it
    // skips leading and trailing blanks; neither is valid here.
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (text[i] == '=') return std::nullopt;
    }
    Bytes data(text.size() / 4 * 3);
    const int length =
        EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (length < 0 || static_cast<std::size_t>(length) != data.size()) return std::nullopt;
    data.resize(data.size() - padding);
    return data;
}

}  // namespace Platform
