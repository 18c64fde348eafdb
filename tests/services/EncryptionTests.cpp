/*
 * Checks the text cipher from four sides: repeatable output, a round trip, agreement with the
 * openssl tool, and errors for bad input. Because the IV is fixed, equal text and password give
 * equal output, which lets the tests compare whole strings and exact lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Sha256.h"
#include "services/Encryption.h"
#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

using Tessaly::Library::Encryption;

constexpr const char* GameId = "3f2c8a4e-9b1d-4c6e-8f7a-2d5b9e1c4a70";

TEST(EncryptionTest, TheSameIdUnderTheSamePasswordAlwaysGivesTheSameSixtyFourCharacterKey) {
    const Encryption encryption;
    const std::string key = encryption.Encrypt(GameId, "service password");
    // Three blocks are 48 bytes, and base64 turns every 3 bytes into 4 characters: 48 / 3 * 4 =
    // 64.
    EXPECT_EQ(key.size(), 64u);  // 36 bytes pad to three blocks
    EXPECT_EQ(Encryption().Encrypt(GameId, "service password"), key);
    EXPECT_NE(encryption.Encrypt(GameId, "another password"), key);
}

TEST(EncryptionTest, DecryptUndoesEncryptForAnyTextTheEmptyOneIncluded) {
    const Encryption encryption;
    // Lengths 15 and 16 straddle a block: 15 needs one byte of padding, 16 a whole extra block.
    // The last text is given its length, 8, because a plain C string would end at the leading zero
    // byte.
    for (const std::string& text :
         {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
          std::string("한국어 · Tiếng Việt"), std::string("\0binary\xff", 8)}) {
        const std::string cipher = encryption.Encrypt(text, "pass phrase");
        EXPECT_EQ(encryption.Decrypt(cipher, "pass phrase"), text);
    }
    EXPECT_EQ(encryption.Encrypt("", "p").size(), 24u);  // one block of padding
}

TEST(EncryptionTest, TheCipherIsAes256CbcUnderSha256OfThePasswordWithAZeroIv) {
    // The openssl tool as the reference: a service written in any language must agree.
    Platform::Testing::TempDirectory dir("cipher");
    const std::string password = "pässwörd";
    const std::string key = Platform::ToHex(Platform::Sha256::Hash(password));
    // printf '%s' adds no newline, which would otherwise be encrypted too, and -A keeps the base64
    // on one line.
    const auto run = Platform::Testing::RunCommand(
        "printf '%s' '" + std::string(GameId) + "' | openssl enc -aes-256-cbc -K " + key +
        " -iv 00000000000000000000000000000000 -base64 -A");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Encryption().Encrypt(GameId, password), run.output);
}

TEST(EncryptionTest, AMalformedTextOrAWrongPasswordIsAnErrorNotAValue) {
    const Encryption encryption;
    const std::string cipher = encryption.Encrypt("a service password of 32 bytes!!", "right");
    EXPECT_THROW(encryption.Decrypt("not base64 at all!", "right"), Platform::CryptoError);
    // QUJD is valid base64 for three bytes, so it passes decoding and is refused for its length.
    EXPECT_THROW(encryption.Decrypt("QUJD", "right"), Platform::CryptoError);  // not whole blocks
    EXPECT_THROW(encryption.Decrypt(cipher, "wrong"), Platform::CryptoError);
}

}  // namespace
