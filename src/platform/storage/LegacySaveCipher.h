#pragma once
// The older, encrypted form of a save file: the plain form's bytes encrypted with AES-256-CBC
// and PKCS#7 padding. Layout: a random 16-byte IV, then the ciphertext. The key is
// PBKDF2-HMAC-SHA256 of the legacy save password with the IV as salt, 10,000 iterations,
// 32 bytes. Such files are only read (and converted); the game writes the plain form.
#include "platform/core/Bytes.h"

namespace Platform {

class LegacySaveCipher {
public:
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t KeySize = 32;
    static constexpr int Iterations = 10000;

    static Bytes Encrypt(ByteView plain, std::string_view password);
    // CryptoError when the bytes are too short, not whole blocks, or their padding is wrong
    // (which is what the wrong password gives).
    static Bytes Decrypt(ByteView stored, std::string_view password);
};

}  // namespace Platform
