// Start-up conversion of save files to the plain form: legacy encrypted files are decrypted and
// keep their values; files that are neither are set aside under a new name and defaults apply.
#include <fstream>

#include "StateFixture.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileError.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/StoreSettings.h"
#include "support/FileSystemFaults.h"

using Corvane::Data::Languages;
using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Platform::SaveStore;
using Platform::Testing::StateTest;

namespace {

namespace fs = std::filesystem;

// Plants files in the test directory without going through the store, then calls Restart() so that
// the next access has to take them from disk. Each test therefore follows the order Put, Restart,
// convert, check.
class DataManagerConversion : public StateTest {
protected:
    // A file in the legacy form with the given values, as an older version of the game wrote it.
    Platform::Bytes LegacySetting(std::string_view password) {
        // The store itself produces the plain form, under a scratch name, so the encrypted content
        // has exactly the layout the store reads. Russian and 0.2 differ from the defaults,
        // English and 0.5, so a value that survives cannot be confused with one that fell back.
        SaveStore::SaveInt32("Language", static_cast<int>(Languages::RUS), "Plain.bytes");
        SaveStore::SaveSingle("BackgroundVolume", 0.2f, "Plain.bytes");
        SaveStore::SaveSingle("TextAppearingSpeed", 1.5f, "Plain.bytes");
        const Platform::Bytes plain = SaveStore::LoadRawBytes("Plain.bytes");
        // The scratch file must go before the conversion runs, and a later use of the same name
        // must start without these keys.
        SaveStore::DeleteFile("Plain.bytes");
        return Platform::LegacySaveCipher::Encrypt(plain, password);
    }
    void Put(const char* file, const Platform::Bytes& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the caller goes on. Opening it truncates, so an existing file is replaced whole.
        std::ofstream(dir / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> SetAsideNames(const std::string& file) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            // Finding the text at position 0 makes this a prefix test: "Setting.bytes.unreadable-"
            // followed by any suffix counts, while "Setting.bytes" itself does not. The directory
            // is listed in no particular order, so callers check that there is one name before
            // they use the first.
            if (name.rfind(file + ".unreadable-", 0) == 0) names.push_back(name);
        }
        return names;
    }
    // The file must exist, because the result of the read is dereferenced without a check.
    Platform::Bytes Read(const std::string& name) {
        return *Platform::AtomicFile::Read(dir / name);
    }
};

}  // namespace

TEST_F(DataManagerConversion, ALegacySettingFileIsConvertedWithItsValues) {
    Put("Setting.bytes", LegacySetting(Platform::StoreSettings::LegacySavePassword()));
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    // The keys come back in the order in which LegacySetting saved them.
    EXPECT_EQ(SaveStore::GetKeys("Setting.bytes"),
              (std::vector<std::string>{"Language", "BackgroundVolume", "TextAppearingSpeed"}));
    Restart();  // the plain form is what is on disk now
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::RUS);
    EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.2f);
    EXPECT_EQ(DataManager::ChatAppearingSpeed(), 1.5f);
    // The legacy file holds no effect volume, so this one value comes from the default.
    EXPECT_EQ(DataManager::EffectSoundVolume(), 0.5f);
    EXPECT_TRUE(SetAsideNames("Setting.bytes").empty());
}

TEST_F(DataManagerConversion, ThePasswordIsASetting) {
    std::ofstream(dir / Platform::StoreSettings::FileName())
        << "legacy_save_password = another-16-chars\n";
    // The password is given literally instead of being asked from StoreSettings, so the test would
    // fail if the line in the settings file were ignored.
    Put("Setting.bytes", LegacySetting("another-16-chars"));
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::RUS);

    // The settings file still names the other password at this point, so reading PlayerData.bytes
    // shows that the environment variable takes precedence over it.
    setenv("LANTERNFALL_LEGACY_SAVE_PASSWORD", "from-environment", 1);
    Put("PlayerData.bytes", LegacySetting("from-environment"));
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    // Language is not a value the game keeps in PlayerData.bytes; it serves only to show that the
    // content was decrypted, since the fallback here is 0.
    EXPECT_EQ(SaveStore::LoadInt32("Language", "PlayerData.bytes", 0),
              static_cast<int>(Languages::RUS));
}

TEST_F(DataManagerConversion, PlainFilesAreLeftAlone) {
    DataManager::SetLanguageSetting(Languages::KOR);
    DataManager::SetClearCount(2);
    const Platform::Bytes before = Read("Setting.bytes");
    // Created after the two setters have written their files, so that it counts only what the
    // conversion writes.
    Platform::Testing::WriteCounter writes(dir.Path());
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    EXPECT_TRUE(writes.Take().empty());
    EXPECT_EQ(Read("Setting.bytes"), before);
    EXPECT_EQ(DataManager::ClearCount(), 2);
}

TEST_F(DataManagerConversion, UnreadableFilesAreSetAsideAndTheGameStarts) {
    // In order: a save cut off in the middle, foreign text, bytes that only resemble ciphertext, a
    // genuine legacy file under the wrong password, and an empty file. The last one shows that a
    // file of zero length is treated as damaged and not as absent.
    const Platform::Bytes cases[] = {
        Platform::ToBytes("{\"format\": \"lanternfall-save\", \"version\": 1, \"values\": {\"Lang"),
        Platform::ToBytes("plain text that was never a save"),
        Platform::Bytes(48, 0x5a),  // looks like ciphertext, is not
        LegacySetting("a different password"),
        Platform::Bytes{},
    };
    int n = 0;
    for (const Platform::Bytes& bytes : cases) {
        SCOPED_TRACE(n++);
        // The copy set aside in the previous round would otherwise be counted again, and the check
        // for exactly one would fail from the second case on.
        for (const auto& name : SetAsideNames("Setting.bytes")) fs::remove(dir / name);
        Put("Setting.bytes", bytes);
        Restart();
        DataManager::SaveDataFilesWithoutEncryption();
        // Defaults are not written out by the conversion, so the name stays free until a setter
        // saves something.
        EXPECT_FALSE(SaveStore::FileExists("Setting.bytes"));
        const auto kept = SetAsideNames("Setting.bytes");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Read(kept[0]), bytes);  // the player's bytes are kept
        EXPECT_EQ(DataManager::LanguageSetting(), Languages::ENG);
        EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.5f);
        DataManager::SetBackgroundMusicVolume(0.4f);  // and the store works again
        Restart();
        EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.4f);
        fs::remove(dir / "Setting.bytes");
    }
}

TEST_F(DataManagerConversion, AFileThatCannotBeReadIsSetAside) {
    // A directory under the save's name cannot be read as a file whatever the user's permissions
    // are. The file inside makes it non-empty, so it has to be moved aside as a whole.
    fs::create_directory(dir / "AutoSavedGameData.bytes");
    std::ofstream(dir / "AutoSavedGameData.bytes" / "inside") << "x";
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    EXPECT_FALSE(SaveStore::FileExists("AutoSavedGameData.bytes"));
    ASSERT_EQ(SetAsideNames("AutoSavedGameData.bytes").size(), 1u);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 10000100);
}

TEST_F(DataManagerConversion, EveryFixedFileIsConvertedAndRouteLogsWhenRead) {
    const std::string password = Platform::StoreSettings::LegacySavePassword();
    // The five names that the start-up conversion handles itself. All get the same settings
    // values, because the conversion does not depend on which keys a file holds.
    const char* files[] = {"Setting.bytes", "PlayerData.bytes", "AutoSavedGameData.bytes",
                           "OnChapterStartGameData.bytes", "CollectableItemData.bytes"};
    for (const char* file : files) Put(file, LegacySetting(password));
    std::vector<SavedChatData> log = {SavedChatData(10000100, true),
                                      SavedChatData(10000100, false)};
    // LegacySetting has deleted Plain.bytes after each use, so the file now contains this list
    // alone. The key check at the end of the test relies on that.
    SaveStore::SaveList("ChatDataList", log, "Plain.bytes");
    Put("ChatData4004.bytes",
        Platform::LegacySaveCipher::Encrypt(SaveStore::LoadRawBytes("Plain.bytes"), password));
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    for (const char* file : files) {
        EXPECT_EQ(SaveStore::LoadSingle("BackgroundVolume", file, 0), 0.2f) << file;
    }
    std::vector<SavedChatData> loaded;
    // The start-up conversion does not cover route logs; loading the log is what decrypts this
    // one.
    DataManager::LoadChatData(loaded, 4004);
    EXPECT_EQ(loaded, log);
    Restart();
    // After the restart the keys have to be read from disk, so this shows that loading also stored
    // the plain form.
    EXPECT_EQ(SaveStore::GetKeys("ChatData4004.bytes"), (std::vector<std::string>{"ChatDataList"}));
}

TEST_F(DataManagerConversion, DamagedAutosaveStartsANewGame) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // This id and the event flag below both differ from what a new game has, so that values left
    // over from the damaged file would be noticed.
    DataManager::Id = 40000100;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SetEventContains(5);
    Platform::Bytes bytes = Read("AutoSavedGameData.bytes");
    // Half of the document remains: it begins like a save but can no longer be parsed.
    bytes.resize(bytes.size() / 2);  // torn by something outside the store
    Put("AutoSavedGameData.bytes", bytes);
    Restart();
    DataManager::SaveDataFilesWithoutEncryption();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 10000100);
    EXPECT_FALSE(DataManager::GetEventContains(5));
    std::vector<SavedChatData> log;
    // Route -1 means the log kept inside the autosave file, so it is lost together with the rest
    // of that file.
    DataManager::LoadChatData(log, -1);
    EXPECT_TRUE(log.empty());
}

// Route logs are converted only when something touches them, so the first write of a route
// reached again may meet a log an older version left in the legacy form, or a damaged one.
TEST_F(DataManagerConversion, ARouteLogIsConvertedBeforeItIsWritten) {
    const std::vector<SavedChatData> older = {SavedChatData(10000100, false)};
    SaveStore::SaveList("ChatDataList", older, "Plain.bytes");
    // A second key beside the list, which a write that skipped the conversion would lose.
    SaveStore::SaveInt32("ChatDataListVersion", 0, "Plain.bytes");
    Put("ChatData4002.bytes",
        Platform::LegacySaveCipher::Encrypt(SaveStore::LoadRawBytes("Plain.bytes"),
                                            Platform::StoreSettings::LegacySavePassword()));
    const Platform::Bytes damaged = Platform::ToBytes("{\"format\": \"lanternfall-save\", \"ver");
    Put("ChatData4003.bytes", damaged);
    Restart();

    const std::vector<SavedChatData> newer = {SavedChatData(20000100, true),
                                              SavedChatData(20000100, false)};
    // No load comes first, so the write itself has to deal with the old contents: decrypt them for
    // 4002 and set them aside for 4003.
    DataManager::SaveChatData(newer, 4002);
    DataManager::SaveChatData(newer, 4003);
    Restart();
    for (int route : {4002, 4003}) {
        std::vector<SavedChatData> loaded;
        DataManager::LoadChatData(loaded, route);
        EXPECT_EQ(loaded, newer) << route;
    }
    // The legacy log's other keys came through the conversion; the damaged one is kept aside.
    EXPECT_EQ(SaveStore::GetKeys("ChatData4002.bytes"),
              (std::vector<std::string>{"ChatDataList", "ChatDataListVersion"}));
    const auto kept = SetAsideNames("ChatData4003.bytes");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), damaged);
}

// A read that fails (an I/O error, no memory) says nothing about the bytes: the start-up hears
// of it and the player's file stays where it is, to be read on the next run.
TEST_F(DataManagerConversion, AFailedReadOfAGoodFileIsReportedAndTheFileStays) {
    DataManager::SetLanguageSetting(Languages::RUS);
    const Platform::Bytes before = Read("Setting.bytes");
    Restart();
    // The fault applies to one descriptor number, the one the next opened file will get. It has to
    // be taken right before the child starts, since any file opened in between would shift the
    // number and the fault would miss Setting.bytes.
    const int settingFile = Platform::Testing::NextDescriptor();
    // Failed expectations inside a child process would not reach this one, so the function returns
    // its findings as text, and an empty text means success.
    const std::string report = Platform::Testing::InChildWhere({{SYS_read, EIO, settingFile}}, [] {
        try {
            DataManager::SaveDataFilesWithoutEncryption();
        } catch (const Platform::FileError& error) {
            const std::string what = error.what();
            return what.find("Setting.bytes") != std::string::npos ? std::string()
                                                                   : "unnamed file: " + what;
        }
        // Reached only when the conversion returned normally, which would mean that the failed
        // read was swallowed.
        return std::string("the failed read was not reported");
    });
    EXPECT_EQ(report, "");
    EXPECT_TRUE(SetAsideNames("Setting.bytes").empty());
    // The child works on the same directory, so its changes to files would show here even though
    // its memory is gone.
    EXPECT_EQ(Read("Setting.bytes"), before);
    Restart();
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::RUS);
}

// When the directory refuses to let the damaged file be moved, the game still starts: from
// defaults, held in memory, and without writing over the bytes it could not keep aside.
TEST_F(DataManagerConversion, AFileThatCannotBeSetAsideIsLeftAloneAndTheGameStarts) {
    const Platform::Bytes damaged = Platform::ToBytes("{\"format\": \"lanternfall-save\", \"ver");
    Put("Setting.bytes", damaged);
    Restart();
    const std::string report =
        Platform::Testing::InChildWhere(Platform::Testing::RenamesRefused(EACCES), [] {
            std::vector<std::string> errors;
            const auto previous =
                Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view message) {
                    // Informational messages are ignored, so the count further down covers only
                    // warnings and worse.
                    if (level != Platform::Log::Level::Info) errors.emplace_back(message);
                });
            std::string found;
            DataManager::SaveDataFilesWithoutEncryption();
            if (DataManager::LanguageSetting() != Languages::ENG) found += "not the default; ";
            DataManager::SetBackgroundMusicVolume(0.4f);
            // The file on disk is still the damaged one, so 0.4 can come only from the values held
            // in memory.
            if (SaveStore::LoadSingle("BackgroundVolume", "Setting.bytes", 0) != 0.4f)
                found += "the change was not kept in memory; ";
            DataManager::SaveDataFilesWithoutEncryption();  // a second conversion says nothing
            if (errors.size() != 1 || errors[0].find("Setting.bytes") == std::string::npos)
                found += std::to_string(errors.size()) + " reports; ";
            Platform::Log::SetSink(previous);
            return found;
        });
    EXPECT_EQ(report, "");
    // The child changed the volume, so unchanged bytes show that the setter did not write over the
    // file that could not be moved.
    EXPECT_EQ(Read("Setting.bytes"), damaged);
    EXPECT_TRUE(SetAsideNames("Setting.bytes").empty());
}
