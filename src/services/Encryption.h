#pragma once
// The cloud service's cipher: the key is SHA-256 of the password's UTF-8 bytes (AES-256), the
// cipher AES-CBC with a zero IV and PKCS#7 padding, the text Base64. The zero IV makes the
// same text under the same password always give the same cipher text, which is what lets the
// service check the `Key` a request carries.
#include <string>
#include <string_view>

namespace Tessaly::Library {

class Encryption {
public:
    std::string Encrypt(std::string_view plainText, std::string_view password) const;
    // Throws Platform::CryptoError for text that is not Base64, is not whole cipher blocks, or
    // whose padding shows a wrong password.
    std::string Decrypt(std::string_view cipherText, std::string_view password) const;
};

}  // namespace Tessaly::Library
