/*
 * Checks that preferences live in memory until saved, and that a value read back from disk counts
 * only if its tag fits its key, its value, this device and the secret. Anything else reads as the
 * default the caller passes. Restart drops the copies in memory, so the next read goes to the
 * file; the tests save, change the file or the device identifier, restart and read. The last tests
 * cover what Save does with bytes it could not read: they are kept aside or left as they are.
 * StoreSettings, which supplies the secret, is checked for the order of its sources.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoreSettings.h"
#include "support/FileSystemFaults.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"

using namespace Platform;
using nlohmann::json;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The directory member is built before SetUp runs, but the identifier and the preferences
    // remembered from an earlier test outlive it; both are dropped so that this test starts from
    // its own empty directory.
    void SetUp() override {
        unsetenv("LANTERNFALL_PREFERENCES_SECRET");
        Device::ForgetIdentifierForTests();
        Preferences::ForgetForTests();
    }
    // As a new run of the program would see the files.
    void Restart() {
        // The identifier goes too, since the tags depend on it: a changed device-id file would
        // otherwise not be noticed.
        Device::ForgetIdentifierForTests();
        Preferences::ForgetForTests();
    }
    json ReadFile() { return json::parse(std::ifstream(dir / Preferences::FileName)); }
    void WriteFile(const json& root) { std::ofstream(dir / Preferences::FileName) << root.dump(); }

    Platform::Testing::ScratchDirectory dir;
};

}  // namespace

TEST_F(PreferencesTest, ValuesLastAcrossRunsOnlyWhenSaved) {
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::SetInt32("n", -42);
    Preferences::SetString("s", "text");
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));  // never saved
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::SetInt32("n", -42);
    Preferences::SetString("s", "text");
    Preferences::Save();
    Restart();
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
    EXPECT_EQ(Preferences::GetInt32("n", 0), -42);
    EXPECT_EQ(Preferences::GetString("s", ""), "text");
    EXPECT_TRUE(Preferences::HasKey("n"));
    // Another type under the same key is not that value.
    EXPECT_EQ(Preferences::GetInt32("PlayerReviewState", 7), 7);
    Preferences::DeleteKey("n");
    EXPECT_FALSE(Preferences::HasKey("n"));
}

TEST_F(PreferencesTest, EditedOrMovedValuesReadAsTheirDefaults) {
    Preferences::SetBoolean("PlayerReviewState", false);
    Preferences::SetBoolean("Other", true);
    Preferences::Save();
    const json original = ReadFile();

    json edited = original;
    // Only the value changes; the tag still belongs to false.
    edited["entries"]["PlayerReviewState"]["value"] = true;
    WriteFile(edited);
    Restart();
    // Asked with both defaults, because a stored value would give the same answer twice; only a
    // refused entry follows the default.
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", true));

    json moved = original;  // a valid tag copied onto another key
    moved["entries"]["PlayerReviewState"] = original["entries"]["Other"];
    WriteFile(moved);
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
    // One refused entry does not take its neighbours with it: "Other" still has its own tag.
    EXPECT_TRUE(Preferences::GetBoolean("Other", false));

    json badTag = original;
    badTag["entries"]["Other"]["tag"] = "not base64!";
    WriteFile(badTag);
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("Other", false));
}

TEST_F(PreferencesTest, AFileFromAnotherDeviceOrSecretIsNotTrusted) {
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    // Stands in for copying the preferences to a device with another identifier; the file itself
    // is unchanged.
    std::ofstream(dir / "device-id") << "0123456789abcdef0123456789abcdef\n";
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));

    // Saved again under the new identifier, so that the secret is the only difference in the next
    // step.
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    setenv("LANTERNFALL_PREFERENCES_SECRET", "another secret", 1);
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
    unsetenv("LANTERNFALL_PREFERENCES_SECRET");
    Restart();
    // With the first secret back, the same file reads again, so refusing it did not alter it.
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
}

TEST_F(PreferencesTest, ADamagedFileGivesDefaults) {
    // From no JSON at all to JSON of the wrong shape: an array as root, entries that are a number,
    // an entry that is a number, and an entry without value or tag.
    for (const char* contents :
         {"", "{", "[]", "{\"entries\": 5}", "{\"entries\": {\"PlayerReviewState\": 1}}",
          "{\"entries\": {\"PlayerReviewState\": {\"type\": 1}}}"}) {
        std::ofstream(dir / Preferences::FileName) << contents;
        Restart();
        EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false)) << contents;
    }
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    Restart();
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
}

TEST(StoreSettings, EnvironmentWinsOverTheFileWhichWinsOverTheDefault) {
    Platform::Testing::ScratchDirectory dir;
    unsetenv("LANTERNFALL_LEGACY_SAVE_PASSWORD");
    const std::string builtIn = StoreSettings::LegacySavePassword();
    EXPECT_EQ(builtIn.size(), 16u);
    // Blanks around a name and its value are dropped and those inside the value kept, giving "from
    // the file".
    std::ofstream(dir / StoreSettings::FileName())
        << "# settings\n  legacy_save_password =  from the file \npreferences_secret=p\n";
    EXPECT_EQ(StoreSettings::LegacySavePassword(), "from the file");
    EXPECT_EQ(StoreSettings::PreferencesSecret(), "p");
    setenv("LANTERNFALL_LEGACY_SAVE_PASSWORD", "from the environment", 1);
    EXPECT_EQ(StoreSettings::LegacySavePassword(), "from the environment");
    unsetenv("LANTERNFALL_LEGACY_SAVE_PASSWORD");
    EXPECT_FALSE(StoreSettings::FromFile("missing").has_value());
}

// The preferences are a few short values; a file far larger, or nested deeper than they go,
// is not parsed at all.
TEST_F(PreferencesTest, AFileLargerOrDeeperThanPreferencesCanBeIsNotParsed) {
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    const json original = ReadFile();
    json padded = original;
    // The padding alone is as long as the limit, so the rest of the JSON takes the file over it.
    // The entries keep their valid tags, which leaves the size as the only reason for a default.
    padded["notes"] = std::string(Preferences::MaxFileSize, ' ');
    WriteFile(padded);
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));

    json deep = original;
    json nested = json::array();
    // Starting from one empty array, 40 wraps make 41 levels, and the root object makes 42.
    for (int i = 0; i < 40; ++i) nested = json::array({nested});
    deep["notes"] = nested;
    WriteFile(deep);
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideBeforeTheNextSave) {
    const std::string damaged = "{\"format\": \"lanternfall-preferences\", \"entr";
    std::ofstream(dir / Preferences::FileName) << damaged;
    Restart();
    EXPECT_FALSE(Preferences::GetBoolean("PlayerReviewState", false));
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        if (name.rfind(std::string(Preferences::FileName) + ".unreadable-", 0) == 0)
            kept.push_back(name);
    }
    // Exactly one copy: the damaged bytes are moved once and not lost.
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(dir / kept[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    Restart();
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
}

// Bytes that could not be kept aside, or could not be read at all, are not written over.
TEST_F(PreferencesTest, AFileThatCannotBeKeptAsideOrReadIsNotOverwritten) {
    const std::string damaged = "not json";
    std::ofstream(dir / Preferences::FileName) << damaged;
    Restart();
    const std::string refused =
        Platform::Testing::InChildWhere(Platform::Testing::RenamesRefused(EACCES), [] {
            // This runs in a child process, so neither the value set here nor the refused rename
            // reaches the parent's memory. Save must return without throwing, and the value must
            // still be readable from memory.
            Preferences::SetBoolean("PlayerReviewState", true);
            Preferences::Save();
            return Preferences::GetBoolean("PlayerReviewState", false) ? "" : "not in memory";
        });
    EXPECT_EQ(refused, "");

    // In the parent renames work, so the damaged bytes can be moved and a good file written.
    Preferences::SetBoolean("PlayerReviewState", true);
    Preferences::Save();
    const std::string good = ReadFile().dump();
    Restart();
    Device::Identifier();  // read now: the failing read below is the preferences' own
    // The fault is tied to a descriptor number, so nothing may open a file between this line and
    // the child's first read of the preferences.
    const int preferencesFile = Platform::Testing::NextDescriptor();
    const std::string unread =
        Platform::Testing::InChildWhere({{SYS_read, EIO, preferencesFile}}, [] {
            Preferences::SetBoolean("Other", true);
            Preferences::Save();
            return std::string();
        });
    EXPECT_EQ(unread, "");
    // A save after the failed read would have written "Other" alone and lost PlayerReviewState;
    // equal contents show that nothing was written.
    EXPECT_EQ(ReadFile().dump(), good);
    Restart();
    EXPECT_TRUE(Preferences::GetBoolean("PlayerReviewState", false));
}
