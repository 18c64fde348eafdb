/*
 * Checks how a deployment setting is chosen: a built-in default gives way to a value in the conf
 * file, and that to an environment variable. The fixture clears the variables before and after a
 * test, so neither the calling shell nor an earlier test decides a result. Store addresses are
 * patterns that the application identifier is put into, so changing the identifier changes them
 * too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/storage/DeploymentSettings.h"
#include "support/ScratchDirectory.h"

namespace {

using Platform::DeploymentSettings;

// SetUp and TearDown clear only the names listed here; a variable missing from the list could leak
// in from whoever runs the tests.
const char* const Variables[] = {"LANTERNFALL_SUPPORT_MAIL",  "LANTERNFALL_APP_IDENTIFIER",
                                 "LANTERNFALL_APP_VERSION",   "LANTERNFALL_BUILD_CODE",
                                 "LANTERNFALL_REVISION",      "LANTERNFALL_STORE_APP_URL",
                                 "LANTERNFALL_STORE_WEB_URL", "LANTERNFALL_SCREEN_NOTCH"};

class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : Variables) ::unsetenv(variable);
    }
    void TearDown() override {
        for (const char* variable : Variables) ::unsetenv(variable);
    }
    void WriteConf(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // setting is read.
        std::ofstream(dir.Path() / "lanternfall.conf") << text;
    }
    Platform::Testing::ScratchDirectory dir;
};

TEST_F(DeploymentSettingsTest, EachHasADefault) {
    EXPECT_EQ(DeploymentSettings::BuildVersionCode(), "141");
    EXPECT_EQ(DeploymentSettings::RevisionId(), "3a3a45fb");
    EXPECT_EQ(DeploymentSettings::AppVersion(), Platform::Device::AppVersion());
    EXPECT_EQ(DeploymentSettings::ApplicationIdentifier(), "com.corvane.lanternfall");
    EXPECT_EQ(DeploymentSettings::StoreAppUrl(), "market://details?id=com.corvane.lanternfall");
    EXPECT_EQ(DeploymentSettings::StoreWebUrl(),
              "https://play.google.com/store/apps/details?id=com.corvane.lanternfall");
    EXPECT_NE(DeploymentSettings::SupportMailAddress().find('@'), std::string::npos);
    EXPECT_EQ(DeploymentSettings::ScreenNotch(), "");
}

TEST_F(DeploymentSettingsTest, TheFileSetsThemAndTheEnvironmentWins) {
    WriteConf(
        "# a deployment\n"
        "support_mail = help@example.org\n"
        "app_identifier = org.example.lanterns\n"
        "app_version = 2.3.4\n"
        "build_code = 207\n"
        "revision = deadbeef\n"
        "store_web_url = https://store.example.org/app/{id}?from={id}\n"
        "screen_notch = 132,102\n");
    EXPECT_EQ(DeploymentSettings::SupportMailAddress(), "help@example.org");
    EXPECT_EQ(DeploymentSettings::AppVersion(), "2.3.4");
    EXPECT_EQ(DeploymentSettings::BuildVersionCode(), "207");
    EXPECT_EQ(DeploymentSettings::RevisionId(), "deadbeef");
    EXPECT_EQ(DeploymentSettings::ScreenNotch(), "132,102");
    // Every "{id}" of an address is the identifier.
    EXPECT_EQ(DeploymentSettings::StoreWebUrl(),
              "https://store.example.org/app/org.example.lanterns?from=org.example.lanterns");
    // The file gives no store_app_url, so this is the default pattern with the file's identifier
    // in it.
    EXPECT_EQ(DeploymentSettings::StoreAppUrl(), "market://details?id=org.example.lanterns");

    ::setenv("LANTERNFALL_APP_IDENTIFIER", "net.example.other", 1);
    ::setenv("LANTERNFALL_BUILD_CODE", "300", 1);
    // Nothing is reset in between: the variables count from the next call on, although the file
    // still says otherwise.
    EXPECT_EQ(DeploymentSettings::ApplicationIdentifier(), "net.example.other");
    EXPECT_EQ(DeploymentSettings::BuildVersionCode(), "300");
    EXPECT_EQ(DeploymentSettings::StoreAppUrl(), "market://details?id=net.example.other");
}

TEST_F(DeploymentSettingsTest, AnIdentifierHoldingThePlaceholderIsPutInOnce) {
    // Replacement must not scan what it has just put in: the identifier brings its own "{id}", and
    // a second pass would give "a/{id}xx/b".
    WriteConf("app_identifier = {id}x\nstore_app_url = a/{id}/b\n");
    EXPECT_EQ(DeploymentSettings::StoreAppUrl(), "a/{id}x/b");
}

}  // namespace
