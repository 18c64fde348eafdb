/*
 * Hashes a buffer in one OpenSSL call, and separately turns bytes into hexadecimal text.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace Platform {

Sha256::Digest Sha256::Hash(ByteView data) {
    Digest digest{};
    unsigned int length = 0;
    // The digest counts only if OpenSSL also reports writing all 32 bytes.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != DigestSize) {
        throw CryptoError("SHA-256 failed");
    }
    return digest;
}

std::string ToHex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x3f gives '3' and then 'f'.
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0f]);
    }
    return text;
}

}  // namespace Platform
