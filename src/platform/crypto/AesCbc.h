#pragma once
// AES in CBC mode with PKCS#7 padding; the key size (16, 24 or 32 bytes) picks AES-128,
// AES-192 or AES-256.
#include "platform/core/Bytes.h"

namespace Platform {

class AesCbc {
public:
    static constexpr std::size_t BlockSize = 16;

    // Throws CryptoError for a key or IV of the wrong size.
    static Bytes Encrypt(ByteView key, ByteView iv, ByteView plaintext);
    // Throws CryptoError when the ciphertext is not whole blocks or its padding is wrong,
    // which is also what a wrong key usually looks like.
    static Bytes Decrypt(ByteView key, ByteView iv, ByteView ciphertext);
};

}  // namespace Platform
