// lanternfall-savedump's text for a save the game made, in both forms.
#include <cstdlib>

#include "SaveDump.h"
#include "StateFixture.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/SaveFormatError.h"

using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Platform::SaveStore;

namespace {

// Gives these tests a suite name of their own on top of the shared state fixture.
class SaveDumpTest : public Platform::Testing::StateTest {};

}  // namespace

TEST_F(SaveDumpTest, ShowsEveryKeyWithItsTypeAndValue) {
    // Loading comes first because it creates the five character records that the setters below
    // change and the dump lists.
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::Id = 10000130;
    DataManager::SetCharacterStat(1, 35);
    DataManager::SetCharacterState(1, true);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    std::vector<SavedChatData> log = {SavedChatData(10000100, true),
                                      SavedChatData(10000100, false)};
    // 180.5 has an exact binary form, so the dump can be compared as the short text 180.5.
    log[1].height = 180.5f;
    DataManager::SaveChatData(log, -1);
    DataManager::SetBackgroundMusicHistory("BGM_Lantern");
    DataManager::SetEventContains(12);
    // This goes to the settings file, so it is not among the six keys of the auto save and is
    // checked separately below.
    DataManager::SetBackgroundMusicVolume(0.7f);

    const Platform::Bytes bytes = SaveStore::LoadRawBytes("AutoSavedGameData.bytes");
    const std::string text = SaveDump::Describe("AutoSavedGameData.bytes", bytes, "unused");
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the header.
    EXPECT_EQ(text.rfind("AutoSavedGameData.bytes: plain form, 6 keys\n", 0), 0u) << text;
    // The type column is padded to the longest key in the file, BackgroundMusicHistory, so a
    // longer key would shift the expected spaces.
    for (const char* line : {
             "  \"ChatID\"                  Int32   10000130\n",
             "  \"CharactersData\"          List    5 records\n",
             "    [1] stat: Int32 35, isUnlocked: Boolean true\n",
             "    [1] id: Int32 10000100, height: Single 180.5, isNameCell: Boolean false\n",
             "  \"BackgroundMusicHistory\"  String  \"BGM_Lantern\"\n",
             "  \"EventsData_12\"           Int32   12\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    }
    const std::string setting =
        SaveDump::Describe("Setting.bytes", SaveStore::LoadRawBytes("Setting.bytes"), "unused");
    EXPECT_NE(setting.find("\"BackgroundVolume\"  Single  0.7\n"), std::string::npos) << setting;

    // Encrypting the very bytes dumped above means that any difference between the two texts comes
    // from the form alone.
    const Platform::Bytes legacy = Platform::LegacySaveCipher::Encrypt(bytes, "sixteen-chars-pw");
    const std::string fromLegacy =
        SaveDump::Describe("AutoSavedGameData.bytes", legacy, "sixteen-chars-pw");
    EXPECT_EQ(fromLegacy.rfind("AutoSavedGameData.bytes: legacy encrypted form, 6 keys\n", 0), 0u);
    // Cutting both texts at their first line break drops the headers, which differ by design; the
    // rest must match exactly.
    EXPECT_EQ(fromLegacy.substr(fromLegacy.find('\n')), text.substr(text.find('\n')));
    EXPECT_THROW(SaveDump::Describe("x", Platform::View("junk"), "pw"), Platform::SaveFormatError);

    // For a person to look at: LF_SAVEDUMP_SAMPLE_DIR=/some/dir keeps the files this test made.
    if (const char* keep = std::getenv("LF_SAVEDUMP_SAMPLE_DIR")) {
        // The copies have to be made here, while the scratch directory of this test still exists.
        for (const char* file : {"AutoSavedGameData.bytes", "Setting.bytes"}) {
            std::filesystem::copy_file(dir / file, std::filesystem::path(keep) / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}
