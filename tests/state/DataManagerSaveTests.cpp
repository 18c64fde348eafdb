// Whole game states, chat logs and the exchange of raw files with the cloud save.
#include "StateFixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/storage/LegacySaveCipher.h"
#include "platform/storage/StoreSettings.h"

using Corvane::Data::CharacterData;
using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Platform::SaveStore;
using Platform::Testing::StateTest;

namespace {

// These three files are exchanged with the cloud save, and the upload and download structures list
// them in this order: autosave, chapter start, collectable items.
constexpr const char* Auto = "AutoSavedGameData.bytes";
constexpr const char* Chapter = "OnChapterStartGameData.bytes";
constexpr const char* Items = "CollectableItemData.bytes";

// A character record of another program, whose statistic is a text.
struct OddCharacter {
    // The property has the same name as the statistic in CharacterData but is stored as a String
    // instead of an Int32, so a reader that matches by name meets the wrong kind.
    std::string stat = "high";
    template <class R, class V>
    static void Properties(R& r, V& v) {
        v("stat", r.stat);
    }
};

class DataManagerSaves : public StateTest {
protected:
    // Builds a log from pairs of chat id and flag, in the order given; the heights keep their
    // default.
    static std::vector<SavedChatData> Log(std::initializer_list<std::pair<int, bool>> lines) {
        std::vector<SavedChatData> log;
        for (const auto& [id, name] : lines) log.emplace_back(id, name);
        return log;
    }
    static std::vector<SavedChatData> LoadLog(int routeId) {
        std::vector<SavedChatData> log = {SavedChatData(1, false)};  // replaced, never appended to
        DataManager::LoadChatData(log, routeId);
        return log;
    }
    // Reduces a log to its ids, for tests in which only the choice and order of lines matter.
    static std::vector<int> Ids(const std::vector<SavedChatData>& log) {
        std::vector<int> ids;
        for (const SavedChatData& line : log) ids.push_back(line.id);
        return ids;
    }
    // Reads the disk directly and not through the store, so it shows what was really written. The
    // file must exist, because the result is dereferenced unchecked.
    std::string Text(const char* file) {
        return Platform::ToText(*Platform::AtomicFile::Read(dir / file));
    }
};

}  // namespace

TEST_F(DataManagerSaves, ANewPlayerStartsAtTheFirstNodeWithLockedCharacters) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 10000100);
    EXPECT_EQ(DataManager::Route, 4000);
    // The list is optional and is dereferenced on the next line, so the test has to stop here if
    // it is missing.
    ASSERT_TRUE(DataManager::CharacterListForTests().has_value());
    EXPECT_EQ(*DataManager::CharacterListForTests(), std::vector<CharacterData>(CharacterCount));
    EXPECT_TRUE(LoadLog(-1).empty());
    EXPECT_TRUE(LoadLog(4000).empty());
    EXPECT_FALSE(SaveStore::FileExists(Auto));  // loading writes nothing
}

TEST_F(DataManagerSaves, AGameStateSurvivesARestart) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // Assigning these fields changes memory only; nothing reaches the disk until SaveGameData.
    DataManager::Id = 30000450;
    DataManager::Route = 4012;
    DataManager::SetCharacterStat(2, 77);
    DataManager::SetCharacterState(4, true);
    Platform::Testing::WriteCounter writes(dir.Path());
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(writes.Take(), std::vector<std::string>{Auto});  // one write holds the three keys
    EXPECT_EQ(SaveStore::GetKeys(Auto),
              (std::vector<std::string>{"ChatID", "RouteId", "CharactersData"}));
    // The property names and kinds are stored once, ahead of the records, and each record lists
    // its values in that order. Character 2 is therefore the third record, with 77 in first place.
    EXPECT_NE(
        Text(Auto).find(
            R"("CharactersData": {"List": {"properties": {"stat":"Int32","isUnlocked":"Boolean"}, "records": [)"
            "\n    [0,false],\n    [0,false],\n    [77,false],"),
        std::string::npos)
        << Text(Auto);
    Restart();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 30000450);
    EXPECT_EQ(DataManager::Route, 4012);
    EXPECT_EQ(DataManager::GetCharacterStat(2), 77);
    EXPECT_TRUE(DataManager::GetCharacterState(4));
    // Changing a character's statistic must not unlock it: character 2 got only the 77.
    EXPECT_FALSE(DataManager::GetCharacterState(2));
}

TEST_F(DataManagerSaves, OutOfRangeSaveTypesNameTheirParameter) {
    // Neither save type has this value; the cast is the only way to pass it.
    const auto bad = static_cast<DataManager::SaveType>(2);
    try {
        DataManager::LoadGameData(bad);
        FAIL();
    } catch (const Platform::ArgumentOutOfRange& error) {
        // The two methods name the parameter differently, so the message also tells which of them
        // was called.
        EXPECT_NE(std::string(error.what()).find("fileTypeToLoad"), std::string::npos);
    }
    try {
        DataManager::SaveGameData(bad);
        FAIL();
    } catch (const Platform::ArgumentOutOfRange& error) {
        EXPECT_NE(std::string(error.what()).find("saveType"), std::string::npos);
    }
    // The bad type is rejected before anything is written.
    EXPECT_FALSE(SaveStore::FileExists(Auto));
}

TEST_F(DataManagerSaves, ChapterStartStateOnlyReplacesTheCharacters) {
    // Without a chapter file this load does nothing, not even create the default list, so the list
    // is still unset afterwards.
    DataManager::LoadGameData(DataManager::SaveType::OnChapterStart);  // nothing loaded, no file
    EXPECT_FALSE(DataManager::CharacterListForTests().has_value());
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SetCharacterStat(0, 60);
    DataManager::LoadGameData(DataManager::SaveType::OnChapterStart);  // still no file: unchanged
    EXPECT_EQ(DataManager::GetCharacterStat(0), 60);

    std::vector<CharacterData> atChapterStart(CharacterCount);
    atChapterStart[0].stat = 15;
    atChapterStart[1].isUnlocked = true;
    // The id is stored in the chapter file only to show that loading ignores it: the id in memory,
    // 20000555, must remain.
    SaveStore::SaveInt32("ChatID", 20000100, Chapter);
    SaveStore::SaveList("CharactersData", atChapterStart, Chapter);
    DataManager::Id = 20000555;
    DataManager::Route = 4007;
    DataManager::LoadGameData(DataManager::SaveType::OnChapterStart);
    EXPECT_EQ(*DataManager::CharacterListForTests(), atChapterStart);
    EXPECT_EQ(DataManager::Id, 20000555);
    EXPECT_EQ(DataManager::Route, 4007);

    // Saving is not limited to the characters: the id from memory replaces the 20000100 stored
    // above.
    DataManager::SaveGameData(DataManager::SaveType::OnChapterStart);
    EXPECT_EQ(SaveStore::LoadInt32("ChatID", Chapter, 0), 20000555);
}

TEST_F(DataManagerSaves, AShorterStoredCharacterListIsExtended) {
    // Two characters stand for a save made when there were fewer of them; loading must keep both
    // and add default ones up to CharacterCount.
    std::vector<CharacterData> old(2);
    old[1].stat = 33;
    old[1].isUnlocked = true;
    SaveStore::SaveList("CharactersData", old, Auto);
    SaveStore::SaveList("CharactersData", old, Chapter);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    ASSERT_EQ(DataManager::CharacterListForTests()->size(), std::size_t{CharacterCount});
    EXPECT_EQ(DataManager::GetCharacterStat(1), 33);
    EXPECT_EQ(DataManager::GetCharacterStat(CharacterCount - 1), 0);
    // The chapter file holds the same short list and must be extended in the same way, although
    // this load takes a different path.
    DataManager::LoadGameData(DataManager::SaveType::OnChapterStart);
    EXPECT_EQ(DataManager::CharacterListForTests()->size(), std::size_t{CharacterCount});
    // A longer list is kept as stored.
    SaveStore::SaveList("CharactersData", std::vector<CharacterData>(CharacterCount + 3), Auto);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::CharacterListForTests()->size(), std::size_t{CharacterCount + 3});
    // A stored null list counts as none: a fresh one.
    SaveStore::SaveNull("CharactersData", Auto);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(*DataManager::CharacterListForTests(), std::vector<CharacterData>(CharacterCount));
}

TEST_F(DataManagerSaves, TheAutosavedLogDropsTheLinesOfTheNodeToBeShownAgain) {
    const int A = 10000110, B = 10000120;
    // The current id decides which lines at the end are dropped when the autosaved log is loaded,
    // so it has to be set before LoadLog(-1).
    DataManager::Id = B;
    DataManager::SaveChatData(
        Log({{10000100, true}, {10000100, false}, {A, false}, {B, true}, {B, false}}), -1);
    // Both lines at the end carry the current id B and disappear; the three before them stay,
    // including the two that share an id.
    EXPECT_EQ(Ids(LoadLog(-1)), (std::vector<int>{10000100, 10000100, A}));
    // Route logs are shown whole.
    DataManager::SaveChatData(Log({{A, false}, {B, true}, {B, false}}), 4002);
    EXPECT_EQ(Ids(LoadLog(4002)), (std::vector<int>{A, B, B}));
    // Only the end is trimmed, and a log made of the node alone becomes empty.
    DataManager::SaveChatData(Log({{B, true}, {B, false}}), -1);
    EXPECT_TRUE(LoadLog(-1).empty());
    DataManager::SaveChatData(Log({{B, false}, {A, false}}), -1);
    // The B line comes first and A ends the log, so nothing at the end matches and both lines
    // stay.
    EXPECT_EQ(Ids(LoadLog(-1)), (std::vector<int>{B, A}));
}

TEST_F(DataManagerSaves, ChatIdZeroResumesAtTheLastNonZeroLine) {
    const int A = 10000130;
    SaveStore::SaveInt32("ChatID", 0, Auto);
    // The last line has id 0 and is skipped when the resume point is sought, so the line before
    // it, A, is chosen.
    DataManager::SaveChatData(Log({{10000100, false}, {A, false}, {0, false}}), -1);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, A);
    // The file holds no RouteId, so the route falls back to that of a new game.
    EXPECT_EQ(DataManager::Route, 4000);
    // With no usable line the id stays 0.
    DataManager::SaveChatData(Log({{0, false}}), -1);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 0);
}

TEST_F(DataManagerSaves, LogsOfAnotherVersionAreIgnoredAndKept) {
    DataManager::SaveChatData(Log({{10000100, false}}), 4001);
    // A log without the mark counts as the current version, the same as one marked 0; only the 1
    // set further down makes it foreign.
    EXPECT_FALSE(
        SaveStore::KeyExists("ChatDataListVersion", "ChatData4001.bytes"));  // never written
    EXPECT_EQ(LoadLog(4001).size(), 1u);
    SaveStore::SaveInt32("ChatDataListVersion", 0, "ChatData4001.bytes");
    EXPECT_EQ(LoadLog(4001).size(), 1u);
    SaveStore::SaveInt32("ChatDataListVersion", 1, "ChatData4001.bytes");
    const std::string stored = Text("ChatData4001.bytes");
    EXPECT_TRUE(LoadLog(4001).empty());
    // Ignoring a log must not alter it: the text on disk is the same before and after the load.
    EXPECT_EQ(Text("ChatData4001.bytes"), stored);
}

// A log of another version (a download from another release of the game) is ignored, but once
// this game writes its own list over it, that list is what the file holds and what loads.
TEST_F(DataManagerSaves, ALogWrittenOverAnotherVersionLoadsAgain) {
    // No line used below has this id, so the trimming of the autosaved log cannot remove a line
    // and blur the result. It is set again after the restart for the same reason.
    DataManager::Id = 10000300;
    for (int route : {-1, 4001}) {
        const std::string file = route == -1 ? Auto : "ChatData4001.bytes";
        DataManager::SaveChatData(Log({{10000100, false}}), route);
        SaveStore::SaveInt32("ChatDataListVersion", 1, file);
        EXPECT_TRUE(LoadLog(route).empty()) << route;
        // This write has to remove the foreign mark along with replacing the list; if the mark
        // stayed, the new list would be ignored as well.
        DataManager::SaveChatData(Log({{10000100, false}, {10000200, false}}), route);
        Restart();
        DataManager::Id = 10000300;
        EXPECT_EQ(Ids(LoadLog(route)), (std::vector<int>{10000100, 10000200})) << route;
        EXPECT_FALSE(SaveStore::KeyExists("ChatDataListVersion", file)) << route;
        // A cleared log drops the mark as well.
        SaveStore::SaveInt32("ChatDataListVersion", 1, file);
        DataManager::SaveChatData(std::nullopt, route);
        EXPECT_FALSE(SaveStore::KeyExists("ChatDataListVersion", file)) << route;
    }
    // The current version's mark is left as it is.
    SaveStore::SaveInt32("ChatDataListVersion", 0, Auto);
    DataManager::SaveChatData(Log({{10000100, false}}), -1);
    EXPECT_EQ(SaveStore::LoadInt32("ChatDataListVersion", Auto, -1), 0);
}

TEST_F(DataManagerSaves, AClearedLogLoadsEmptyAndHeightsSurvive) {
    auto log = Log({{10000100, true}, {10000100, false}});
    // 212.5 has an exact binary form, so the height can be compared for equality after its trip
    // through the file.
    log[1].height = 212.5f;
    DataManager::Id = 10000200;
    DataManager::SaveChatData(log, -1);
    Restart();
    DataManager::Id = 10000200;
    EXPECT_EQ(LoadLog(-1), log);
    DataManager::SaveChatData(std::nullopt, -1);
    // Clearing stores a null under the key instead of removing it, and loading treats that null as
    // an empty log.
    EXPECT_EQ(SaveStore::TypeOf("ChatDataList", Auto), Platform::SaveValueType::Null);
    EXPECT_TRUE(LoadLog(-1).empty());
    EXPECT_FALSE(SaveStore::KeyExists("ChatDataListVersion", Auto));
}

TEST_F(DataManagerSaves, UploadCarriesTheRawBytesOfThreeFiles) {
    // No save file exists yet, and a missing file is reported as an absent entry, not as an empty
    // array.
    const auto none = DataManager::GenerateUploadSaveData();
    EXPECT_FALSE(none.autoSavedData || none.chapterInitialData || none.collectibleItemData);

    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SetAchievementState(3, true);
    DataManager::SetClearCount(1);  // PlayerData is not exchanged
    const auto upload = DataManager::GenerateUploadSaveData();
    ASSERT_TRUE(upload.autoSavedData && upload.collectibleItemData);
    // Nothing saved a chapter state in this test, so one entry is absent while the others are
    // filled.
    EXPECT_FALSE(upload.chapterInitialData);
    EXPECT_EQ(Platform::ToText(*upload.autoSavedData), Text(Auto));
    EXPECT_EQ(Platform::ToText(*upload.collectibleItemData), Text(Items));
}

TEST_F(DataManagerSaves, DownloadReplacesFilesButKeepsThoseWithEmptyArrays) {
    SaveStore::SaveInt32("ChatID", 20000100, Chapter);
    SaveStore::SaveInt32("ChatID", 10000500, Auto);
    const std::string chapterBefore = Text(Chapter);

    // Contents as another device would have them.
    SaveStore::SaveInt32("ChatID", 50000100, "Other.bytes");
    SaveStore::SaveInt32("RouteId", 4020, "Other.bytes");
    const Platform::Bytes otherAuto = SaveStore::LoadRawBytes("Other.bytes");
    SaveStore::SaveBoolean("Achievement_9_State", true, "OtherItems.bytes");
    const Platform::Bytes otherItems = SaveStore::LoadRawBytes("OtherItems.bytes");

    // The empty array in the middle means that there is nothing to restore for the chapter file,
    // so it must not be emptied.
    DataManager::ApplyDownloadedSaveData({otherAuto, Platform::Bytes{}, otherItems});
    EXPECT_EQ(Text(Chapter), chapterBefore);
    EXPECT_EQ(Platform::ToBytes(Text(Auto)), otherAuto);
    // The in-memory copies follow the new files at once.
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 50000100);
    EXPECT_EQ(DataManager::Route, 4020);
    EXPECT_TRUE(DataManager::GetAchievementState(9));

    // Absent entries behave like empty ones, and the files restored above stay as they are.
    DataManager::ApplyDownloadedSaveData({std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(Platform::ToBytes(Text(Auto)), otherAuto);
}

TEST_F(DataManagerSaves, ACorruptDownloadWritesNothing) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SetAchievementState(1, true);
    const std::string autoBefore = Text(Auto);
    const std::string itemsBefore = Text(Items);
    const Platform::Bytes valid = SaveStore::LoadRawBytes(Auto);
    const Platform::Bytes cases[] = {
        Platform::ToBytes("{\"format\": \"lanternfall-save\", \"version\": 1, \"val"),  // truncated
        Platform::ToBytes("<html>502 Bad Gateway</html>"),
        Platform::Bytes(64, 0xab),
    };
    // Comparing texts alone would not be enough, because the valid bytes equal the autosave
    // already on disk. Counting writes also catches a file rewritten with the same content.
    Platform::Testing::WriteCounter writes(dir.Path());
    for (const Platform::Bytes& corrupt : cases) {
        // The damaged entry comes last, so an implementation that wrote each file as soon as it
        // was checked would already have replaced the autosave.
        EXPECT_THROW(DataManager::ApplyDownloadedSaveData({valid, std::nullopt, corrupt}),
                     Platform::DataError);
        // Now the damaged entry comes first, and the valid ones after it must be held back too;
        // the chapter file, which did not exist before, must still be missing at the end.
        EXPECT_THROW(DataManager::ApplyDownloadedSaveData({corrupt, valid, valid}),
                     Platform::DataError);
    }
    EXPECT_TRUE(writes.Take().empty());
    EXPECT_EQ(Text(Auto), autoBefore);
    EXPECT_EQ(Text(Items), itemsBefore);
    EXPECT_FALSE(SaveStore::FileExists(Chapter));
}

// A value of the right form but the wrong kind (a text where a number belongs: another
// program's or a hand's edit) reads as its default with a warning, so that it cannot stop
// the game at every start; the rest of the file still counts.
TEST_F(DataManagerSaves, ValuesOfTheWrongKindReadAsTheirDefaultsWithAWarning) {
    std::vector<std::string> warnings;
    const auto previous =
        Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view message) {
            if (level == Platform::Log::Level::Warning) warnings.emplace_back(message);
        });
    SaveStore::SaveString("ChatID", "ten", Auto);
    SaveStore::SaveInt32("RouteId", 4012, Auto);
    SaveStore::SaveInt32("CharactersData", 5, Auto);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 10000100);
    EXPECT_EQ(DataManager::Route, 4012);
    EXPECT_EQ(*DataManager::CharacterListForTests(), std::vector<CharacterData>(CharacterCount));

    // A list whose records hold another kind under a property's name.
    SaveStore::SaveList("CharactersData", std::vector<OddCharacter>(2), Auto);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(*DataManager::CharacterListForTests(), std::vector<CharacterData>(CharacterCount));

    SaveStore::SaveString("ChatDataList", "x", "ChatData4003.bytes");
    EXPECT_TRUE(LoadLog(4003).empty());
    SaveStore::SaveBoolean("ClearCount", true, "PlayerData.bytes");
    EXPECT_EQ(DataManager::ClearCount(), 0);
    EXPECT_EQ(DataManager::ClearCount(), 0);  // warned once
    SaveStore::SaveString("BackgroundVolume", "loud", "Setting.bytes");
    EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.5f);
    SaveStore::SaveInt32("BackgroundMusicHistory", 3, Auto);
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    // The sink refers to the local vector, so it has to be replaced before the assertion below,
    // which may leave the test early.
    Platform::Log::SetSink(previous);

    // ChatID and CharactersData give two warnings in the first load, and the odd list gives a
    // third. ChatDataList, ClearCount, BackgroundVolume and BackgroundMusicHistory add one each,
    // which makes seven. ChatID is still wrong during the second load and ClearCount is read
    // twice, but neither is reported again.
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(
        warnings[0],
        "AutoSavedGameData.bytes: ChatID holds a String, not a Int32; it reads as its default");
}

TEST_F(DataManagerSaves, ADownloadLargerThanAnySaveIsRefusedUnparsed) {
    // Together with the tail this forms a complete, well-formed save, so its size is the only
    // reason to refuse it.
    const std::string head =
        R"({"format": "lanternfall-save", "version": 1, "values": {"ChatID": {"Int32": 20000100}, "x": {"String": ")";
    const std::string tail = "\"}}}";
    const Platform::Bytes huge = Platform::ToBytes(
        head +
        std::string(Platform::SaveDocument::MaxFileSize - head.size() - tail.size() + 1, 'x') +
        tail);
    EXPECT_THROW(DataManager::ApplyDownloadedSaveData({huge, std::nullopt, std::nullopt}),
                 Platform::DataError);
    EXPECT_FALSE(SaveStore::FileExists(Auto));
}

// A backup that an older release uploaded holds the legacy encrypted form; restoring it writes
// the plain form, as the start-up conversion would.
TEST_F(DataManagerSaves, ADownloadInTheLegacyFormIsRestoredInThePlainForm) {
    SaveStore::SaveInt32("ChatID", 50000100, "Other.bytes");
    SaveStore::SaveInt32("RouteId", 4020, "Other.bytes");
    const Platform::Bytes plain = SaveStore::LoadRawBytes("Other.bytes");
    const std::string password = Platform::StoreSettings::LegacySavePassword();
    const Platform::Bytes legacy = Platform::LegacySaveCipher::Encrypt(plain, password);

    DataManager::ApplyDownloadedSaveData({legacy, std::nullopt, std::nullopt});
    // The restored file matches the plain bytes exactly, so the download was decrypted before it
    // was stored.
    EXPECT_EQ(Platform::ToBytes(Text(Auto)), plain);
    Restart();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 50000100);
    EXPECT_EQ(DataManager::Route, 4020);

    // Still refused: the legacy form under another password, and a legacy file that holds no
    // save; neither is written, nor the good file beside it.
    const Platform::Bytes cases[] = {
        Platform::LegacySaveCipher::Encrypt(plain, "not the password"),
        Platform::LegacySaveCipher::Encrypt(Platform::View("<html>502</html>"), password),
    };
    // The autosave entry is good in both rounds; the call must still throw because of the entry
    // beside it.
    for (const Platform::Bytes& refused : cases) {
        EXPECT_THROW(DataManager::ApplyDownloadedSaveData({legacy, std::nullopt, refused}),
                     Platform::DataError);
    }
    EXPECT_FALSE(SaveStore::FileExists(Items));
}
