// The single-key state: settings, the player record, the day check, events, characters,
// unlocks and the review state.
#include <climits>

#include "StateFixture.h"
#include "platform/core/Errors.h"
#include "platform/storage/Preferences.h"

using Corvane::Data::Languages;
using Corvane::Utility::DataManager;
using Platform::SaveStore;
using Platform::Testing::StateTest;

namespace {

// Each constant names one file in the save directory. Tests use them to read or overwrite a stored
// key directly, without going through DataManager.
constexpr const char* Setting = "Setting.bytes";
constexpr const char* Player = "PlayerData.bytes";
constexpr const char* Auto = "AutoSavedGameData.bytes";
constexpr const char* Items = "CollectableItemData.bytes";

// Each test starts from an empty save directory, a reset DataManager, a table of five characters
// and a recording listener, so no test relies on another's saves.
class DataManagerState : public StateTest {};

}  // namespace

// A stored number that names no language (another program's, or an edit) would start the game
// with no interface strings at all; it reads as the device's language instead. The two
// languages without tables of their own are languages still, and are kept.
TEST_F(DataManagerState, AStoredLanguageOutsideTheListReadsAsTheDeviceLanguage) {
    // A Korean device makes the fallback visible: an unlisted locale would give ENG, so KOR for 99
    // can only come from reading the device language.
    setenv("LANG", "ko_KR.UTF-8", 1);
    // The pairs mark both edges of the list: 13 is kept as VIE while 14, one past it, falls back,
    // and so does the negative -5.
    const std::pair<int, Languages> cases[] = {
        {99, Languages::KOR}, {-5, Languages::KOR}, {14, Languages::KOR},
        {13, Languages::VIE}, {0, Languages::KOR},  {6, Languages::CNS},
    };
    for (const auto& [stored, language] : cases) {
        SaveStore::SaveInt32("Language", stored, Setting);
        EXPECT_EQ(DataManager::LanguageSetting(), language) << stored;
    }
    // 6 is the last number the loop stored. The default of 0 would show up here if the key had
    // been removed.
    EXPECT_EQ(SaveStore::LoadInt32("Language", Setting, 0), 6);  // reading changes nothing
}

TEST_F(DataManagerState, LanguageDefaultsToTheDeviceUntilThePlayerPicksOne) {
    struct Case {
        const char* locale;
        Languages language;
    };
    // For Chinese the region decides: TW and HK give CNT, while CN or no region gives ENG. Thai
    // and Vietnamese devices also start in ENG, although THA and VIE exist and can be stored as a
    // choice.
    const Case cases[] = {
        {"ko_KR.UTF-8", Languages::KOR}, {"ja_JP.UTF-8", Languages::JPN}, {"ru_RU", Languages::RUS},
        {"pt_BR.UTF-8", Languages::PRT}, {"pt_PT", Languages::PRT},       {"es_MX", Languages::ESP},
        {"zh_TW.UTF-8", Languages::CNT}, {"zh_HK", Languages::CNT},       {"zh_CN", Languages::ENG},
        {"zh", Languages::ENG},          {"fr_FR", Languages::ENG},       {"th_TH", Languages::ENG},
        {"vi_VN", Languages::ENG},       {"tr_TR", Languages::ENG},       {"id_ID", Languages::ENG},
        {"de_DE", Languages::ENG},       {"C", Languages::ENG},           {"", Languages::ENG},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.locale, 1);
        EXPECT_EQ(DataManager::LanguageSetting(), c.language) << c.locale;
    }
    EXPECT_FALSE(SaveStore::FileExists(Setting));  // reading the default stores nothing

    // A French device defaults to ENG, so the JPN and THA read below must come from the stored
    // value and not from the locale.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::ENG);
    DataManager::SetLanguageSetting(Languages::JPN);
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::JPN);
    // Not cached: the stored value is read on every access.
    SaveStore::SaveInt32("Language", static_cast<int>(Languages::THA), Setting);
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::THA);
    Restart();
    EXPECT_EQ(DataManager::LanguageSetting(), Languages::THA);
}

TEST_F(DataManagerState, VolumesAndSpeedAreCachedAppliedAndStored) {
    // With no settings file both volumes read as 0.5 and the chat speed as 1.
    EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(DataManager::EffectSoundVolume(), 0.5f);
    EXPECT_EQ(DataManager::ChatAppearingSpeed(), 1.0f);

    DataManager::SetBackgroundMusicVolume(0.3f);
    DataManager::SetEffectSoundVolume(0.0f);
    DataManager::SetChatAppearingSpeed(2.5f);
    // The two volume setters tell the listener at once, in call order, and the speed setter tells
    // it nothing. std::to_string prints six decimals, hence 0.300000.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"music volume 0.300000", "effect volume 0.000000"}));
    // The default of -1 is none of the values set above, so a key that was never written fails the
    // check instead of passing by luck.
    EXPECT_EQ(SaveStore::LoadSingle("BackgroundVolume", Setting, -1), 0.3f);
    EXPECT_EQ(SaveStore::LoadSingle("EffectSoundVolume", Setting, -1), 0.0f);
    EXPECT_EQ(SaveStore::LoadSingle("TextAppearingSpeed", Setting, -1), 2.5f);

    // The caches hold for the life of the process, whatever the file says later.
    SaveStore::SaveSingle("BackgroundVolume", 0.9f, Setting);
    EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.3f);
    EXPECT_EQ(DataManager::EffectSoundVolume(), 0.0f);  // 0 is a value, not "not read yet"
    // Restart empties the caches, so the next read takes the 0.9 that was written to the file
    // behind DataManager's back.
    Restart();
    EXPECT_EQ(DataManager::BackgroundMusicVolume(), 0.9f);
    EXPECT_EQ(DataManager::EffectSoundVolume(), 0.0f);
    EXPECT_EQ(DataManager::ChatAppearingSpeed(), 2.5f);
}

TEST_F(DataManagerState, PlayerRecordKeepsItsValues) {
    // Before anything is stored, the three values read as false, 0 and 0.
    EXPECT_FALSE(DataManager::DidEndCreditDisplayed());
    EXPECT_EQ(DataManager::PlayerTitleId(), 0);
    EXPECT_EQ(DataManager::ClearCount(), 0);
    DataManager::SetDidEndCreditDisplayed(true);
    DataManager::SetPlayerTitleId(8004);
    DataManager::SetClearCount(3);
    Restart();
    EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
    EXPECT_EQ(DataManager::PlayerTitleId(), 8004);
    EXPECT_EQ(DataManager::ClearCount(), 3);
    // GetKeys lists keys in the order they were first stored, so this list follows the order of
    // the three setters above. Reordering the setters changes the expected list.
    EXPECT_EQ(SaveStore::GetKeys(Player),
              (std::vector<std::string>{"EndCreditDisplayedFactor", "PlayerTitle", "ClearCount"}));
}

TEST_F(DataManagerState, GameLinkWindowOpensOnceADayFromTheSecondVisit) {
    Platform::Device::SetTodayForTests(Platform::LocalDate{2026, 12, 5});
    // The first call finds no stored day. It stores yesterday's number, 5 - 1 = 4, and answers
    // false, so the window stays shut on the first visit but opens on the next call, even on the
    // same day.
    EXPECT_FALSE(DataManager::EnableShowGameLink());  // first run
    EXPECT_EQ(SaveStore::LoadInt32("GameLinkWindowCheckKey", Player, 0), 4);
    EXPECT_TRUE(DataManager::EnableShowGameLink());  // same day, until the window closes
    EXPECT_TRUE(DataManager::EnableShowGameLink());
    // This is the closing step: it records today's day, 5, and the check then answers false until
    // the day changes. Asking alone does not use up the day's showing, as the two true answers
    // above show.
    DataManager::CheckShowGameLinkPoint();
    EXPECT_FALSE(DataManager::EnableShowGameLink());
    Platform::Device::SetTodayForTests(Platform::LocalDate{2026, 12, 6});
    EXPECT_TRUE(DataManager::EnableShowGameLink());
    // Only the day of the month counts: closed on the 6th, closed on the 6th of next month too.
    DataManager::CheckShowGameLinkPoint();
    // The date moves on by a month and into a new year, yet day 6 equals the stored 6, so the
    // answer is still false.
    Platform::Device::SetTodayForTests(Platform::LocalDate{2027, 1, 6});
    EXPECT_FALSE(DataManager::EnableShowGameLink());
}

TEST_F(DataManagerState, GameLinkFirstRunOnTheFirstAndStoreErrors) {
    Platform::Device::SetTodayForTests(Platform::LocalDate{2026, 3, 1});
    EXPECT_FALSE(DataManager::EnableShowGameLink());
    // On the 1st the stored number is 1 - 1 = 0, not the last day of the previous month. The
    // default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(SaveStore::LoadInt32("GameLinkWindowCheckKey", Player, -1), 0);
    EXPECT_TRUE(DataManager::EnableShowGameLink());
    // A value of the wrong type, or a damaged file, answers false rather than failing.
    SaveStore::SaveString("GameLinkWindowCheckKey", "x", Player);
    EXPECT_FALSE(DataManager::EnableShowGameLink());
    // This replaces the whole file with bytes that do not parse, where the step before only gave
    // one key the wrong type.
    SaveStore::SaveRawBytes(Player, Platform::View("{broken"));
    EXPECT_FALSE(DataManager::EnableShowGameLink());
}

TEST_F(DataManagerState, EventsAreKeysWhosePresenceIsTheFact) {
    // The counter sees only files put in place after it is constructed, and each Take empties it,
    // so every check below covers the steps since the last Take.
    Platform::Testing::WriteCounter writes(dir.Path());
    EXPECT_FALSE(DataManager::GetEventContains(12));
    DataManager::SetEventContains(12);
    EXPECT_TRUE(DataManager::GetEventContains(12));
    // The event number is both the key's suffix and the stored value, but GetEventContains goes by
    // the key alone.
    EXPECT_EQ(SaveStore::LoadInt32("EventsData_12", Auto, 0), 12);
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Auto}));

    // Setting it again writes nothing, and an odd stored value stays as it is.
    SaveStore::SaveInt32("EventsData_12", 99, Auto);
    // Drops the write made by the test's own SaveInt32, so that the next Take reports only what
    // SetEventContains does.
    writes.Take();
    DataManager::SetEventContains(12);
    EXPECT_TRUE(writes.Take().empty());
    EXPECT_EQ(SaveStore::LoadInt32("EventsData_12", Auto, 0), 99);

    // The key goes although its value is 99 and not 12: removal, like the lookup, ignores the
    // value.
    DataManager::UnsetEventContains(12);
    DataManager::UnsetEventContains(12);  // absent: nothing happens
    EXPECT_FALSE(DataManager::GetEventContains(12));
    // Two calls produced one write, because removing an absent event does not touch the file.
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Auto}));
    // A negative number is put into the key as it prints, giving EventsData_-3.
    DataManager::SetEventContains(-3);
    EXPECT_TRUE(SaveStore::KeyExists("EventsData_-3", Auto));
}

TEST_F(DataManagerState, ResetEventLogRemovesEveryEventKeyInOneWrite) {
    DataManager::ResetEventLog();  // no file: nothing happens
    EXPECT_FALSE(SaveStore::FileExists(Auto));

    // ChatID and the music history share the file with the events and must outlive the reset.
    SaveStore::SaveInt32("ChatID", 10000200, Auto);
    for (int e : {1, 22, 333, 4444}) DataManager::SetEventContains(e);
    DataManager::SetBackgroundMusicHistory("BGM_Rain");
    SaveStore::SaveInt32("OldEventsData_7", 7, Auto);  // any key containing the prefix goes

    // Created only now, so the writes that set up the seven keys are not counted. The five
    // matching keys must then go in a single write, not one write each.
    Platform::Testing::WriteCounter writes(dir.Path());
    DataManager::ResetEventLog();
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Auto}));
    // The surviving keys keep their order: ChatID was stored first and the music history after the
    // four events.
    EXPECT_EQ(SaveStore::GetKeys(Auto),
              (std::vector<std::string>{"ChatID", "BackgroundMusicHistory"}));
    // Dropping the memory shows that the removal reached the file and not just the store's cache.
    Restart();
    EXPECT_FALSE(DataManager::GetEventContains(22));
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "BGM_Rain");
    DataManager::ResetEventLog();  // nothing left to remove: no write
    EXPECT_TRUE(writes.Take().empty());
}

TEST_F(DataManagerState, MusicHistoryDefaultsToEmpty) {
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    DataManager::SetBackgroundMusicHistory("BGM_Theme");
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "BGM_Theme");
    DataManager::SetBackgroundMusicHistory("");
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
}

TEST_F(DataManagerState, CharacterOperationsNeedALoadedListAndAValidNumber) {
    // The character list exists only after LoadGameData. Until then these calls throw
    // NullReference, even for 0, which is a valid number later.
    EXPECT_THROW(DataManager::GetCharacterStat(0), Platform::NullReference);
    EXPECT_THROW(DataManager::AdjustCharacterStat(0, 1), Platform::NullReference);
    EXPECT_THROW(DataManager::ResetCharactersStat(), Platform::NullReference);
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // With five characters the valid numbers are 0 to 4, so the cases are one below the range, the
    // first one above it (5) and the largest int.
    for (int bad : {-1, CharacterCount, INT_MAX}) {
        EXPECT_THROW(DataManager::GetCharacterStat(bad), Platform::ArgumentOutOfRange) << bad;
        EXPECT_THROW(DataManager::SetCharacterState(bad, true), Platform::ArgumentOutOfRange)
            << bad;
    }
    EXPECT_EQ(DataManager::GetCharacterStat(CharacterCount - 1), 0);
}

TEST_F(DataManagerState, AdjustingClampsAndToastsTheRequestedAmount) {
    // There is no save file yet, so loading builds the list from the character table, with stats
    // at 0. It has to come before any character call.
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // A toast needs both a clear count above 0 and an unlocked character. Setting both here makes
    // every adjustment below reach the listener.
    DataManager::SetClearCount(1);
    DataManager::SetCharacterState(3, true);
    struct Case {
        int start;
        int change;
        int result;
    };
    // The sum is held to 0..100. Since 150 + 0 gives 100, a change of 0 still clamps a stored
    // value that is out of range. 50 + INT_MAX does not fit an int, so the result must be 100
    // without the sum wrapping round to a negative number.
    const Case cases[] = {
        {95, 10, 100},      {40, -250, 0},    {150, 0, 100}, {-20, 0, 0},    {-20, 5, 0},
        {50, INT_MAX, 100}, {50, INT_MIN, 0}, {0, 100, 100}, {100, -100, 0}, {42, 1, 43},
    };
    for (const Case& c : cases) {
        DataManager::SetCharacterStat(3, c.start);
        EXPECT_EQ(DataManager::GetCharacterStat(3), c.start);  // set stores unchanged
        // Clears the previous case's toast, so the check below compares exactly one call.
        listener.calls.clear();
        DataManager::AdjustCharacterStat(3, c.change);
        EXPECT_EQ(DataManager::GetCharacterStat(3), c.result) << c.start << " + " << c.change;
        // The toast carries the requested change, not the effective one: 95 + 10 stops at 100, a
        // gain of 5, but the toast says 10. A change of 0 is toasted too.
        EXPECT_EQ(listener.calls,
                  (std::vector<std::string>{"stat toast 3 " + std::to_string(c.change)}));
    }
}

TEST_F(DataManagerState, NoStatToastBeforeAnEndingOrForALockedCharacter) {
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SetCharacterState(1, true);
    // Character 1 is unlocked, so the missing ending alone holds the toast back.
    DataManager::AdjustCharacterStat(1, 10);  // clear count 0
    DataManager::SetClearCount(2);
    DataManager::AdjustCharacterStat(2, 10);  // locked
    EXPECT_TRUE(listener.calls.empty());
    // Only the toast is withheld; both stats still moved from 0 to 10.
    EXPECT_EQ(DataManager::GetCharacterStat(1), 10);
    EXPECT_EQ(DataManager::GetCharacterStat(2), 10);
    DataManager::ResetCharactersStat();
    EXPECT_EQ(DataManager::GetCharacterStat(1), 0);
    EXPECT_TRUE(DataManager::GetCharacterState(1));  // unlocks survive a reset
}

TEST_F(DataManagerState, AnAchievementUnlockNoticesOnlyTheFirstTime) {
    DataManager::SetAchievementState(7, true);
    // The notice comes before the toast, and both arrive during the setter call itself.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"achievement notice", "achievement toast"}));
    EXPECT_TRUE(DataManager::GetAchievementState(7));
    EXPECT_TRUE(DataManager::AchievementUpdated());
    // The shared updated flag is stored before the achievement's own state, so it comes first in
    // the key order.
    EXPECT_EQ(SaveStore::GetKeys(Items),
              (std::vector<std::string>{"AchievementDataUpdated", "Achievement_7_State"}));

    // Lowers the flag by hand. If the repeated unlock below raised it again, the
    // AchievementUpdated check would show it.
    DataManager::SetAchievementUpdated(false);  // the achievement tab was opened
    listener.calls.clear();
    Platform::Testing::WriteCounter writes(dir.Path());
    DataManager::SetAchievementState(7, true);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(DataManager::AchievementUpdated());
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Items}));  // true stored again

    // Storing false is silent, yet it creates the key, so a present key does not mean unlocked;
    // the value has to be read.
    DataManager::SetAchievementState(8, false);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(DataManager::GetAchievementState(8));
    EXPECT_TRUE(SaveStore::KeyExists("Achievement_8_State", Items));
    DataManager::SetAchievementState(7, false);
    EXPECT_FALSE(DataManager::GetAchievementState(7));
}

TEST_F(DataManagerState, AHistoryUnlockOnlyMarksTheFlag) {
    // Unlike an achievement, a history entry calls no listener method. The HistoryDataUpdated key
    // is its only signal.
    DataManager::SetHistoryState(3, true);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(DataManager::GetHistoryState(3));
    EXPECT_TRUE(SaveStore::LoadBoolean("HistoryDataUpdated", Items, false));
    EXPECT_EQ(SaveStore::GetKeys(Items),
              (std::vector<std::string>{"HistoryDataUpdated", "History_3_State"}));
    EXPECT_FALSE(DataManager::GetHistoryState(4));
}

TEST_F(DataManagerState, ANewRouteWritesItsUpdateKeyBeforeItsState) {
    Platform::Testing::WriteCounter writes(dir.Path());
    DataManager::SetRouteState(4002, true);
    // A route that was not reached before gives the timeline notice once and no toast.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"timeline notice"}));
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Items}));  // the three keys in one write
    // The route's own update key comes first, then the flag shared by the routes, then the state,
    // which is the order in which they were added to the batch.
    EXPECT_EQ(SaveStore::GetKeys(Items),
              (std::vector<std::string>{"Route_4002_UpdateState", "RouteDataUpdate",
                                        "Route_4002_State"}));
    EXPECT_TRUE(DataManager::GetRouteState(4002));
    EXPECT_TRUE(DataManager::RouteUpdated());

    // Seen on the timeline and left: the update key goes.
    EXPECT_TRUE(DataManager::GetRouteUpdateState(4002));
    // The reset deletes only update keys that GetRouteUpdateState has read, so the read just above
    // is what lets this key go.
    DataManager::ResetRouteUpdateState();
    EXPECT_FALSE(SaveStore::KeyExists("Route_4002_UpdateState", Items));

    // Reached again: no update key is written, only the state.
    listener.calls.clear();
    writes.Take();
    // The route's state is already true, so it no longer counts as new: the call stores the state
    // again, without a notice and without marking the route as updated.
    DataManager::SetRouteState(4002, true);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Items}));
    EXPECT_FALSE(SaveStore::KeyExists("Route_4002_UpdateState", Items));
}

TEST_F(DataManagerState, RouteUpdateReadsAreRememberedAndDeletedInOrder) {
    // Without an update key nothing is remembered, and a reset deletes nothing.
    EXPECT_FALSE(DataManager::GetRouteUpdateState(4001));
    Platform::Testing::WriteCounter writes(dir.Path());
    DataManager::ResetRouteUpdateState();
    EXPECT_TRUE(writes.Take().empty());

    // Each of the three routes gets an update key. 4003 and 4005 are read below and 4001 is not,
    // which decides what the reset may delete.
    for (int route : {4003, 4001, 4005}) DataManager::SetRouteState(route, true);
    // A stored false shows that a read remembers the route because its key is present, whatever
    // the value says.
    SaveStore::SaveBoolean("Route_4005_UpdateState", false, Items);
    EXPECT_TRUE(DataManager::GetRouteUpdateState(4003));
    EXPECT_FALSE(DataManager::GetRouteUpdateState(4005));  // read as stored, still remembered
    EXPECT_TRUE(DataManager::GetRouteUpdateState(4003));   // twice: deleting again is harmless
    // Drops the writes of the set-up above, so that the next Take counts the reset alone.
    writes.Take();
    DataManager::ResetRouteUpdateState();
    EXPECT_EQ(writes.Take(), (std::vector<std::string>{Items}));  // both deleted in one write
    EXPECT_FALSE(SaveStore::KeyExists("Route_4003_UpdateState", Items));
    EXPECT_FALSE(SaveStore::KeyExists("Route_4005_UpdateState", Items));
    EXPECT_TRUE(SaveStore::KeyExists("Route_4001_UpdateState", Items));  // never read
    DataManager::ResetRouteUpdateState();                                // the queue is gone
    EXPECT_TRUE(writes.Take().empty());
}

TEST_F(DataManagerState, RouteReadsAnswerFalseOnStoreErrors) {
    // Text stands where a Boolean is expected, so the typed read fails although the key exists and
    // the file is intact.
    SaveStore::SaveString("Route_9_State", "yes", Items);
    SaveStore::SaveString("Route_9_UpdateState", "yes", Items);
    EXPECT_FALSE(DataManager::GetRouteState(9));
    EXPECT_FALSE(DataManager::GetRouteUpdateState(9));
    // Now the whole file cannot be parsed. The route reads still answer false, while the
    // achievement read at the end passes the error on.
    SaveStore::SaveRawBytes(Items, Platform::View("not a save file"));
    EXPECT_FALSE(DataManager::GetRouteState(9));
    EXPECT_FALSE(DataManager::GetRouteUpdateState(9));
    // Other unlock reads report the damage.
    EXPECT_THROW(DataManager::GetAchievementState(1), Platform::DataError);
}

TEST_F(DataManagerState, ReviewStateIsKeptInThePreferences) {
    EXPECT_FALSE(DataManager::ReviewState());
    DataManager::SetReviewState(true);
    Restart();  // saved at once, so it survives
    EXPECT_TRUE(DataManager::ReviewState());
    // The flag lives in the preferences file, and the player record file is not even created by
    // setting it.
    EXPECT_TRUE(std::filesystem::exists(dir / Platform::Preferences::FileName));
    EXPECT_FALSE(SaveStore::FileExists(Player));
}

TEST_F(DataManagerState, ChapterIsTheChatIdOverTenMillion) {
    // The division drops the remainder: 70000123 / 10000000 is 7, and 9999999, one short of the
    // first chapter, gives 0.
    const std::pair<int, int> cases[] = {{10000100, 1}, {0, 0}, {70000123, 7}, {9999999, 0}};
    for (const auto& [id, chapter] : cases) {
        // Id is a plain variable, and Chapter is worked out from it on each read, so assigning it
        // is enough and nothing needs reloading.
        DataManager::Id = id;
        EXPECT_EQ(DataManager::Chapter(), chapter) << id;
    }
}
