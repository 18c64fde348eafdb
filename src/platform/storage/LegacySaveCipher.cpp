/*
 * Derives a key from the password and the file's IV for each call, so every file written gets its
 * own key. Encrypt and Decrypt must agree on the layout and the iteration count.
 */
#include "platform/storage/LegacySaveCipher.h"

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/SecureRandom.h"

namespace Platform {

Bytes LegacySaveCipher::Encrypt(ByteView plain, std::string_view password) {
    const Bytes iv = SecureRandom::Generate(IvSize);
    const Bytes key = Pbkdf2::HmacSha256(password, iv, Iterations, KeySize);
    Bytes stored = iv;
    const Bytes ciphertext = AesCbc::Encrypt(key, iv, plain);
    stored.insert(stored.end(), ciphertext.begin(), ciphertext.end());
    return stored;
}

Bytes LegacySaveCipher::Decrypt(ByteView stored, std::string_view password) {
    // Padding gives even empty plain text one block, so the shortest valid file is 16 + 16 = 32
    // bytes.
    if (stored.size() < IvSize + AesCbc::BlockSize) {
        throw CryptoError("too short for an encrypted save file");
    }
    const ByteView iv = stored.first(IvSize);
    const Bytes key = Pbkdf2::HmacSha256(password, iv, Iterations, KeySize);
    return AesCbc::Decrypt(key, iv, stored.subspan(IvSize));
}

}  // namespace Platform
