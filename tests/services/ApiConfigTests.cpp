/*
 * Checks how the cloud save's settings are gathered. Load takes a value from its environment
 * variable or else from lanternfall.conf, and throws CloudConfigurationError when a needed one is
 * missing or malformed. The fixture clears the variables before and after each test, since one
 * left over would win over the file a test writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "services/ApiConfig.h"
#include "support/ScratchDirectory.h"

namespace {

using Tessaly::API::UserGameData::ApiConfig;
using Tessaly::API::UserGameData::CloudConfigurationError;

class ApiConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : Variables) unsetenv(v);
    }
    void TearDown() override {
        for (const char* v : Variables) unsetenv(v);
    }
    void WriteConf(const std::string& text) { std::ofstream(dir / "lanternfall.conf") << text; }
    // Covers every variable these tests set. A test that sets another one must add it here, or the
    // value leaks into later tests of the process.
    static constexpr const char* Variables[] = {"LANTERNFALL_CLOUD_URL",
                                                "LANTERNFALL_CLOUD_GAME_SERVICE_ID",
                                                "LANTERNFALL_CLOUD_ENCRYPTION_KEY",
                                                "LANTERNFALL_CLOUD_PASSWORD",
                                                "LANTERNFALL_CLOUD_CA_FILE",
                                                "LANTERNFALL_CLOUD_TIMEOUT_SECONDS"};
    Platform::Testing::ScratchDirectory dir;
};

TEST_F(ApiConfigTest, NothingIsBuiltInAndTheMissingSettingsAreNamedNotQuoted) {
    // The one setting that is given: its name must not be listed as missing, and its value must
    // not show up in the message.
    setenv("LANTERNFALL_CLOUD_PASSWORD", "pass-phrase-value", 1);
    try {
        ApiConfig::Load();
        FAIL() << "an unset cloud save was taken as set up";
    } catch (const CloudConfigurationError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("cloud_url"), std::string::npos) << message;
        EXPECT_NE(message.find("cloud_encryption_key"), std::string::npos) << message;
        EXPECT_EQ(message.find("cloud_password"), std::string::npos) << message;
        EXPECT_EQ(message.find("pass-phrase-value"), std::string::npos) << message;
    }
}

TEST_F(ApiConfigTest, TheEnvironmentComesBeforeTheConfigurationFile) {
    WriteConf(
        "# cloud\n"
        "cloud_url = https://saves.example.test/\n"
        "cloud_game_service_id = from-file\n"
        "cloud_encryption_key = key-from-file\n"
        "cloud_password = pass-from-file\n"
        "cloud_timeout_seconds = 2.5\n");
    setenv("LANTERNFALL_CLOUD_GAME_SERVICE_ID", "from-environment", 1);
    const ApiConfig config = ApiConfig::Load();
    EXPECT_EQ(config.GAME_SERVICE_ID, "from-environment");
    EXPECT_EQ(config.ENCRYPTION_KEY, "key-from-file");
    EXPECT_EQ(config.PASSWORD, "pass-from-file");
    // 2.5 seconds in the file become 2500 milliseconds.
    EXPECT_EQ(config.totalTimeout.count(), 2500);
    // The base address ends in a slash and the path begins with one, yet the joined address has a
    // single slash between them.
    EXPECT_EQ(config.SaveUrl(), "https://saves.example.test/v1/userGameData/save/");
    EXPECT_EQ(config.LoadUrl(), "https://saves.example.test/v1/userGameData/load/");
}

TEST_F(ApiConfigTest, AMalformedTimeOutIsRefused) {
    WriteConf(
        "cloud_url = http://127.0.0.1:1\ncloud_game_service_id = g\ncloud_encryption_key = k\n"
        "cloud_password = p\n");
    // Zero, a negative number, a word, and a number that parses but is far too long, as 1e9
    // seconds are over 31 years. The other settings are complete, so only the time-out can cause
    // the throw.
    for (const char* bad : {"0", "-3", "soon", "1e9"}) {
        setenv("LANTERNFALL_CLOUD_TIMEOUT_SECONDS", bad, 1);
        EXPECT_THROW(ApiConfig::Load(), CloudConfigurationError) << bad;
    }
}

}  // namespace
