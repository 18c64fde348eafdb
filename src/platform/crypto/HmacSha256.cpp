#include "platform/crypto/HmacSha256.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>

#include "platform/crypto/CryptoError.h"

namespace Platform {

Sha256::Digest HmacSha256::Compute(ByteView key, ByteView data) {
    Sha256::Digest tag{};
    unsigned int length = 0;
    // HMAC() takes a null key pointer as "no key"; an empty key must still be a valid pointer.
    static const std::uint8_t emptyKey = 0;
    const std::uint8_t* keyData = key.empty() ? &emptyKey : key.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.data(), data.size(),
             tag.data(), &length) == nullptr ||
        length != Sha256::DigestSize) {
        throw CryptoError("HMAC-SHA256 failed");
    }
    return tag;
}

bool HmacSha256::Verify(ByteView key, ByteView data, ByteView tag) {
    if (tag.size() != Sha256::DigestSize) return false;
    const Sha256::Digest expected = Compute(key, data);
    return CRYPTO_memcmp(expected.data(), tag.data(), expected.size()) == 0;
}

}  // namespace Platform
