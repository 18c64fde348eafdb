/*
 * Turns text into Base64 cipher text and back under a password. Both directions hash the password
 * again on each call and use the same IV, so the class holds no state and a change to one
 * direction must be made in the other.
 */
#include "services/Encryption.h"

#include <array>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Sha256.h"

namespace Tessaly::Library {
namespace {

constexpr std::array<std::uint8_t, Platform::AesCbc::BlockSize> ZeroIv{};

}  // namespace

std::string Encryption::Encrypt(std::string_view plainText, std::string_view password) const {
    const Platform::Sha256::Digest key = Platform::Sha256::Hash(password);
    return Platform::Base64::Encode(
        Platform::AesCbc::Encrypt(key, ZeroIv, Platform::View(plainText)));
}

std::string Encryption::Decrypt(std::string_view cipherText, std::string_view password) const {
    // Decoding comes first, so text that is not Base64 fails with its own message before a key is
    // made.
    const std::optional<Platform::Bytes> bytes = Platform::Base64::Decode(cipherText);
    if (!bytes) throw Platform::CryptoError("The input is not a valid Base-64 string");
    const Platform::Sha256::Digest key = Platform::Sha256::Hash(password);
    return Platform::ToText(Platform::AesCbc::Decrypt(key, ZeroIv, *bytes));
}

}  // namespace Tessaly::Library
