/*
 * Derives a key from a password with a single OpenSSL call.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"

namespace Platform {

Bytes Pbkdf2::HmacSha256(std::string_view password, ByteView salt, int iterations,
                         std::size_t length) {
    // Refused here so that the result does not depend on how the library treats a count below one.
    if (iterations < 1) throw CryptoError("PBKDF2 needs at least one iteration");
    Bytes key(length);
    // Changing any of the password, salt, iteration count or hash changes the key.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(length), key.data()) != 1) {
        throw CryptoError("PBKDF2 failed");
    }
    return key;
}

}  // namespace Platform
