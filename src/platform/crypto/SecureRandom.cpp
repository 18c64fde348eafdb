/*
 * Fills a buffer from OpenSSL's generator and throws on failure, so no caller goes on with the
 * zeros the buffer started with.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include "platform/crypto/CryptoError.h"

namespace Platform {

Bytes SecureRandom::Generate(std::size_t count) {
    Bytes bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw CryptoError("the system's random generator failed");
    }
    return bytes;
}

}  // namespace Platform
