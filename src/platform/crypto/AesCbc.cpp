/*
 * Encrypts and decrypts whole buffers through OpenSSL's EVP interface. Both public calls share one
 * routine that checks the sizes, sets up a fresh context, runs update and final, and trims the
 * output. Nothing is kept between calls.
 */
#include "platform/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/CryptoError.h"

namespace Platform {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* CipherForKey(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CryptoError("AES key must be 16, 24 or 32 bytes");
    }
}

Bytes Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    // Checked here because OpenSSL gets only a pointer to the IV and would read 16 bytes whatever
    // its real length.
    if (iv.size() != AesCbc::BlockSize) throw CryptoError("AES-CBC IV must be 16 bytes");
    // Padding turns even an empty plaintext into one block, so 0 or 20 bytes of ciphertext are
    // refused while 16 or 32 go on.
    if (!encrypt && (input.empty() || input.size() % AesCbc::BlockSize != 0)) {
        throw CryptoError("AES-CBC ciphertext is not a whole number of blocks");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        throw CryptoError("AES-CBC set-up failed");
    }
    // Padding adds 1 to 16 bytes: 20 bytes of plaintext become 32, and 16 also become 32. The
    // resize below cuts off what was not written.
    Bytes output(input.size() + AesCbc::BlockSize);
    int written = 0;
    int last = 0;
    // The final step writes after what update produced: the padded last block when encrypting, or
    // the remaining plaintext once the padding has been checked and removed.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        throw CryptoError(encrypt ? "AES-CBC encryption failed" : "AES-CBC decryption failed");
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

Bytes AesCbc::Encrypt(ByteView key, ByteView iv, ByteView plaintext) {
    return Run(true, key, iv, plaintext);
}

Bytes AesCbc::Decrypt(ByteView key, ByteView iv, ByteView ciphertext) {
    return Run(false, key, iv, ciphertext);
}

}  // namespace Platform
