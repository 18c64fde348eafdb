// Checked against published vectors: FIPS 180-2 (SHA-256), RFC 4231 (HMAC-SHA256),
// NIST SP 800-38A F.2 (AES-CBC), RFC 4648 (Base64), RFC 7914 section 11 and the widely used
// PBKDF2-HMAC-SHA256 vectors for "password"/"salt".
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"

using namespace Platform;

namespace {

// Reads two digits at a time in base 16, so "0c0d" gives the bytes 0x0c and 0x0d. A lone last
// digit is dropped, because the loop needs i + 1 to lie inside the string, and a pair that
// std::stoi cannot read makes it throw.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

}  // namespace

TEST(Sha256, MatchesPublishedDigests) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // The label is cut to 20 characters because one of the messages is a million characters
        // long.
        EXPECT_EQ(ToHex(Sha256::Hash(c.message)), c.digest) << c.message.substr(0, 20);
    }
}

TEST(HmacSha256, MatchesRfc4231AndRejectsAlteredTags) {
    struct Case {
        Bytes key;
        std::string data;
        const char* tag;
    };
    // The 131-byte key is longer than SHA-256's 64-byte block, so HMAC has to hash it first; the
    // 20-byte and 4-byte keys are filled up with zeros instead.
    const Case cases[] = {
        {Bytes(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {ToBytes("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        const auto tag = HmacSha256::Compute(c.key, View(c.data));
        EXPECT_EQ(ToHex(tag), c.tag);
        EXPECT_TRUE(HmacSha256::Verify(c.key, View(c.data), tag));
        auto altered = tag;
        // Flips the lowest bit of the last of the 32 bytes, which a comparison that ends too early
        // would miss.
        altered[31] ^= 1;
        EXPECT_FALSE(HmacSha256::Verify(c.key, View(c.data), altered));
        // These 16 bytes are all correct, so only a check of the tag's length can reject them.
        EXPECT_FALSE(HmacSha256::Verify(c.key, View(c.data), ByteView(tag).first(16)));
    }
    // An empty key and empty data are valid input and still give a full tag.
    EXPECT_EQ(HmacSha256::Compute({}, {}).size(), 32u);
}

TEST(AesCbc, MatchesSp80038aAndAppendsAFullPaddingBlock) {
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plaintext = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    struct Case {
        const char* key;
        const char* ciphertext;
    };
    // The key length selects the variant: 32 hex digits are 16 bytes for AES-128, 64 are 32 bytes
    // for AES-256.
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const Case& c : cases) {
        const Bytes key = FromHex(c.key);
        const Bytes encrypted = AesCbc::Encrypt(key, iv, plaintext);
        // Whole-block input still gets a block of padding (PKCS#7).
        ASSERT_EQ(encrypted.size(), plaintext.size() + 16);
        // The published ciphertext covers the 64 data bytes without padding, so the fifth block is
        // left out of the comparison. The size assertion above has to come first, since it makes
        // sure that 64 bytes are there to take.
        EXPECT_EQ(ToHex(ByteView(encrypted).first(64)), c.ciphertext);
        EXPECT_EQ(AesCbc::Decrypt(key, iv, encrypted), plaintext);
    }
}

TEST(AesCbc, PadsShortInputsAndReportsDamageAsCryptoErrors) {
    const Bytes key(32, 0x42);
    const Bytes iv(16, 0x24);
    // The sizes sit on both sides of the 16-byte block boundary, where a padding mistake would
    // show, and include empty input.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const Bytes plain(n, 0x61);
        const Bytes encrypted = AesCbc::Encrypt(key, iv, plain);
        // Padding adds between 1 and 16 bytes: n = 15 gives (0 + 1) * 16 = 16, n = 16 gives 32 and
        // n = 100 gives 112. Empty input gives one block of nothing but padding.
        EXPECT_EQ(encrypted.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(AesCbc::Decrypt(key, iv, encrypted), plain);
    }
    const Bytes encrypted = AesCbc::Encrypt(key, iv, ToBytes("a secret of some length"));
    Bytes wrongKey = key;
    // Changing the first byte keeps all the keys in the loop different from the real one, whatever
    // the loop puts into the second byte.
    wrongKey[0] ^= 0xff;
    // A wrong key gives random padding; one of these keys passing by chance would be 1 in 256.
    int failures = 0;
    for (int k = 0; k < 8; ++k) {
        wrongKey[1] = static_cast<std::uint8_t>(k);
        try {
            AesCbc::Decrypt(wrongKey, iv, encrypted);
        } catch (const CryptoError&) {
            ++failures;
        }
    }
    // Leaves room for one lucky key out of eight. Keys, IV and text are all fixed, so the count is
    // the same on each run.
    EXPECT_GE(failures, 7);
    // 20 bytes are one block and a quarter, and CBC decryption takes whole blocks only.
    EXPECT_THROW(AesCbc::Decrypt(key, iv, ByteView(encrypted).first(20)), CryptoError);
    // Even an empty plaintext encrypts to one block, so ciphertext of length zero cannot be
    // genuine.
    EXPECT_THROW(AesCbc::Decrypt(key, iv, {}), CryptoError);
    // AES keys have 16, 24 or 32 bytes, so 10 must be refused; the next line does the same for an
    // IV that is shorter than the 16-byte block.
    EXPECT_THROW(AesCbc::Encrypt(Bytes(10), iv, encrypted), CryptoError);
    EXPECT_THROW(AesCbc::Encrypt(key, Bytes(8), encrypted), CryptoError);
}

TEST(Base64, MatchesRfc4648AndRefusesMalformedText) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(View(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        // The decoded length excludes what the padding characters stand for.
        EXPECT_EQ(ToText(*decoded), plain);
    }
    // Zero bytes at both ends and values above 0x7f show that the data is handled by length, not
    // as terminated text, and that high bytes survive the round trip.
    const Bytes binary = {0x00, 0xff, 0x10, 0x80, 0x00};
    EXPECT_EQ(Base64::Decode(Base64::Encode(binary)), binary);
    // In order: a length that is no multiple of four, too much padding, data after padding, a
    // character outside the alphabet, a leading blank, a trailing line break and padding at the
    // front. Blanks and line breaks are refused, not skipped.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", " Zm9", "Zm9v\n", "=Zm9"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

TEST(Pbkdf2, MatchesPublishedVectors) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    // SHA-256 yields 32 bytes per block, so the 64-byte key in the last case needs two blocks and
    // also checks how the second one is numbered and joined on.
    const Case cases[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32,
         "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(Pbkdf2::HmacSha256(c.password, View(c.salt), c.iterations, c.length)),
                  c.key);
    }
    // At least one iteration is required; zero is an error and does not yield a key.
    EXPECT_THROW(Pbkdf2::HmacSha256("p", View("s"), 0, 32), CryptoError);
}

TEST(SecureRandom, GivesFreshBytesOfTheAskedLength) {
    const Bytes a = SecureRandom::Generate(32);
    const Bytes b = SecureRandom::Generate(32);
    EXPECT_EQ(a.size(), 32u);
    // Two honest draws of 32 bytes agree with a chance of 1 in 2^256, so equal results would mean
    // a source that repeats itself.
    EXPECT_NE(a, b);
    EXPECT_TRUE(SecureRandom::Generate(0).empty());
}
