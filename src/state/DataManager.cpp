/*
 * Reads and writes the player's settings, record, events and unlocks as single keys in several
 * save files, and edits the character list held in memory. The three float settings are cached
 * after their first read; the other stored values are read anew at each call. Character methods
 * need a loaded game state and throw before that, and their changes stay in memory until
 * SaveGameData writes them. Changes the interface shows, such as volumes, stat changes and
 * unlocks, are also passed to the story listener when there is one.
 */
#include "state/DataManager.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveBatch.h"
#include "platform/storage/SaveStore.h"
#include "state/SaveKeys.h"
#include "state/StoredValues.h"
#include "state/StoryListener.h"
#include "tables/TagManager.h"

namespace Corvane::Utility {
namespace {

using Platform::SaveStore;
using PR = TagManager::Table::PR;

template <class Call>
void Tell(Call call) {
    // Without a listener the call is simply skipped, so state can change while no one is there to
    // show it.
    if (StoryListener* listener = StoryListener::instance.Find()) call(*listener);
}

// A negative cache is one not read yet: the setting file is read once per value.
float CachedSetting(float& cache, const char* key, float fallback) {
    // Zero is a valid cached value, so a muted volume is not read again. The setters fill the same
    // cache, which keeps a later read from returning an older value.
    if (cache < 0) cache = StoredValues::LoadSingle(key, DataManager::SettingFile, fallback);
    return cache;
}

}  // namespace

// Settings ------------------------------------------------------------------------------------

Data::Languages DataManager::LanguageSetting() {
    const Data::Languages device = GetSystemLanguage();
    // The device's language is only the fallback here and is not written back, so until a choice
    // is saved the game follows the device.
    const std::int32_t stored =
        StoredValues::LoadInt32(SaveKeys::Language, SettingFile, static_cast<std::int32_t>(device));
    // A number that names no language would leave the game without interface strings.
    if (stored < 0 || stored >= Data::LanguageCount) {
        StoredValues::WarnOnce(std::string(SettingFile) + ": " + SaveKeys::Language + " holds " +
                               std::to_string(stored) +
                               ", which is no language; it reads as the device's language");
        return device;
    }
    return static_cast<Data::Languages>(stored);
}

void DataManager::SetLanguageSetting(Data::Languages language) {
    SaveStore::SaveInt32(SaveKeys::Language, static_cast<std::int32_t>(language), SettingFile);
}

// Matches on the language code, and for Chinese also on the script: "zh" with "Hant" gives CNT,
// while "zh" with any other script falls through to ENG, as does every language not listed.
Data::Languages DataManager::GetSystemLanguage() {
    const Platform::SystemLocale locale = Platform::Device::SystemLanguage();
    using Data::Languages;
    if (locale.language == "ko") return Languages::KOR;
    if (locale.language == "ja") return Languages::JPN;
    if (locale.language == "ru") return Languages::RUS;
    if (locale.language == "pt") return Languages::PRT;
    if (locale.language == "es") return Languages::ESP;
    if (locale.language == "zh" && locale.script == "Hant") return Languages::CNT;
    return Languages::ENG;
}

float DataManager::BackgroundMusicVolume() {
    return CachedSetting(_backgroundMusicVolume, SaveKeys::BackgroundVolume, 0.5f);
}

void DataManager::SetBackgroundMusicVolume(float volume) {
    _backgroundMusicVolume = volume;
    // The listener hears the new volume before the file is written, so the change does not wait
    // for the disk.
    Tell([volume](StoryListener& l) { l.OnBackgroundMusicVolume(volume); });
    SaveStore::SaveSingle(SaveKeys::BackgroundVolume, volume, SettingFile);
}

float DataManager::EffectSoundVolume() {
    return CachedSetting(_effectSoundVolume, SaveKeys::EffectSoundVolume, 0.5f);
}

void DataManager::SetEffectSoundVolume(float volume) {
    _effectSoundVolume = volume;
    Tell([volume](StoryListener& l) { l.OnEffectSoundVolume(volume); });
    SaveStore::SaveSingle(SaveKeys::EffectSoundVolume, volume, SettingFile);
}

float DataManager::ChatAppearingSpeed() {
    return CachedSetting(_chatAppearingSpeed, SaveKeys::TextAppearingSpeed, 1.0f);
}

// Unlike the two volumes, a new speed is not announced to the listener; it takes effect when
// ChatAppearingSpeed is next read.
void DataManager::SetChatAppearingSpeed(float speed) {
    _chatAppearingSpeed = speed;
    SaveStore::SaveSingle(SaveKeys::TextAppearingSpeed, speed, SettingFile);
}

// Player record -------------------------------------------------------------------------------

bool DataManager::DidEndCreditDisplayed() {
    return StoredValues::LoadBoolean(SaveKeys::EndCreditDisplayedFactor, PlayerDataFile, false);
}

void DataManager::SetDidEndCreditDisplayed(bool value) {
    SaveStore::SaveBoolean(SaveKeys::EndCreditDisplayedFactor, value, PlayerDataFile);
}

std::int32_t DataManager::PlayerTitleId() {
    return StoredValues::LoadInt32(SaveKeys::PlayerTitle, PlayerDataFile, 0);
}

void DataManager::SetPlayerTitleId(std::int32_t value) {
    SaveStore::SaveInt32(SaveKeys::PlayerTitle, value, PlayerDataFile);
}

std::int32_t DataManager::ClearCount() {
    return StoredValues::LoadInt32(SaveKeys::ClearCount, PlayerDataFile, 0);
}

void DataManager::SetClearCount(std::int32_t value) {
    SaveStore::SaveInt32(SaveKeys::ClearCount, value, PlayerDataFile);
}

// Asking can also write, on the first run. On the 15th that run stores 14 and answers false; the
// next call finds 14, which differs from 15, and answers true. Once CheckShowGameLinkPoint has
// stored 15, the answer is false for the rest of that day.
bool DataManager::EnableShowGameLink() {
    try {
        const int today = Platform::Device::Today().day;
        const std::int32_t checkDay =
            StoredValues::LoadInt32(SaveKeys::GameLinkWindowCheckKey, PlayerDataFile, -1);
        // The value -1 means no day is stored. It cannot collide with a real entry, because days
        // start at 1 and the first run stores at least 0.
        if (checkDay != -1) return checkDay != today;
        // First run: yesterday counts as the last showing, so the window waits until the next
        // time the player comes back.
        DoSaveShowGameLinkPoint(today - 1);
        // A runtime error from the device or the store counts as not showing the window, so the
        // caller need not handle it.
        return false;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void DataManager::CheckShowGameLinkPoint() {
    DoSaveShowGameLinkPoint(Platform::Device::Today().day);
}

void DataManager::DoSaveShowGameLinkPoint(std::int32_t myCheckDay) {
    SaveStore::SaveInt32(SaveKeys::GameLinkWindowCheckKey, myCheckDay, PlayerDataFile);
}

// Events and music ----------------------------------------------------------------------------

bool DataManager::GetEventContains(std::int32_t id) {
    // The key's presence alone records the event; the id saved as its value is not looked at.
    return SaveStore::KeyExists(SaveKeys::Event(id), AutoSavedGameDataFile);
}

void DataManager::SetEventContains(std::int32_t id) {
    const std::string key = SaveKeys::Event(id);
    // An event already recorded is left alone, which spares a write to the file.
    if (!SaveStore::KeyExists(key, AutoSavedGameDataFile)) {
        SaveStore::SaveInt32(key, id, AutoSavedGameDataFile);
    }
}

void DataManager::UnsetEventContains(std::int32_t id) {
    SaveStore::DeleteKey(SaveKeys::Event(id), AutoSavedGameDataFile);
}

void DataManager::ResetEventLog() {
    if (!SaveStore::FileExists(AutoSavedGameDataFile)) return;
    std::vector<std::string> keys = SaveStore::GetKeys(AutoSavedGameDataFile);
    // The same file also holds the chat id, route, characters, chat log and music, so every key
    // that is not an event's is dropped from the list before the deletion.
    std::erase_if(keys, [](const std::string& key) {
        return key.find(SaveKeys::EventPrefix) == std::string::npos;
    });
    SaveStore::DeleteKeys(keys, AutoSavedGameDataFile);
}

std::string DataManager::GetBackgroundMusicHistory() {
    return StoredValues::LoadString(SaveKeys::BackgroundMusicHistory, AutoSavedGameDataFile, "");
}

void DataManager::SetBackgroundMusicHistory(const std::string& fileName) {
    SaveStore::SaveString(SaveKeys::BackgroundMusicHistory, fileName, AutoSavedGameDataFile);
}

// Characters ----------------------------------------------------------------------------------

std::vector<Data::CharacterData>& DataManager::Characters() {
    // No list exists until LoadGameData has stored one. An empty list is different: it passes
    // here, and CharacterAt then refuses every id.
    if (!_characterData) {
        throw Platform::NullReference();
    }
    return *_characterData;
}

// The reference points into the list itself, so it must not be kept across a LoadGameData, which
// may replace the list.
Data::CharacterData& DataManager::CharacterAt(std::int32_t id) {
    std::vector<Data::CharacterData>& list = Characters();
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        throw Platform::ArgumentOutOfRange(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    }
    return list[static_cast<std::size_t>(id)];
}

std::int32_t DataManager::GetCharacterStat(std::int32_t id) {
    return CharacterAt(id).stat;
}

bool DataManager::GetCharacterState(std::int32_t id) {
    return CharacterAt(id).isUnlocked;
}

// Stored as given; the bounds are applied only in AdjustCharacterStat.
void DataManager::SetCharacterStat(std::int32_t id, std::int32_t value) {
    CharacterAt(id).stat = value;
}

void DataManager::AdjustCharacterStat(std::int32_t id, std::int32_t value) {
    Data::CharacterData& character = CharacterAt(id);
    // Widened, so that a large adjustment saturates at a bound instead of overflowing.
    std::int64_t stat = static_cast<std::int64_t>(character.stat) + value;
    if (stat > PR::StatMaximum) stat = PR::StatMaximum;
    if (stat < PR::StatMinimum) stat = PR::StatMinimum;
    character.stat = static_cast<std::int32_t>(stat);
    // A locked character's stat still changes, but silently, and so does every stat until the game
    // has been cleared once. The listener is given the requested change, not the part left after
    // clamping.
    if (character.isUnlocked && ClearCount() > 0) {
        Tell([id, value](StoryListener& l) { l.OnCharacterStatToast(id, value); });
    }
}

void DataManager::SetCharacterState(std::int32_t id, bool value) {
    CharacterAt(id).isUnlocked = value;
}

// Only the stats go back to their default; which characters are unlocked stays as it was.
void DataManager::ResetCharactersStat() {
    for (Data::CharacterData& character : Characters()) character.stat = PR::DefaultStat;
}

// Unlocks -------------------------------------------------------------------------------------

bool DataManager::GetAchievementState(std::int32_t index) {
    return StoredValues::LoadBoolean(SaveKeys::AchievementState(index), CollectableItemDataFile,
                                     false);
}

void DataManager::SetAchievementState(std::int32_t index, bool value) {
    // Compares with the stored state before it is overwritten, so only a change from locked to
    // unlocked counts. Setting true a second time rewrites the state but neither raises the
    // updated mark nor shows a toast.
    const bool unlocked = value && !GetAchievementState(index);
    // The mark and the state go out in one commit, so the file does not get one without the other.
    Platform::SaveBatch batch(CollectableItemDataFile);
    if (unlocked) batch.SaveBoolean(SaveKeys::AchievementDataUpdated, true);
    batch.SaveBoolean(SaveKeys::AchievementState(index), value);
    batch.Commit();
    // Told once it is saved, so that no toast announces an unlock the disk does not hold.
    if (unlocked) {
        Tell([](StoryListener& l) {
            l.OnAchievementNotice();
            l.OnAchievementUnlockedToast();
        });
    }
}

bool DataManager::GetHistoryState(std::int32_t index) {
    return StoredValues::LoadBoolean(SaveKeys::HistoryState(index), CollectableItemDataFile, false);
}

void DataManager::SetHistoryState(std::int32_t index, bool value) {
    Platform::SaveBatch batch(CollectableItemDataFile);
    // The old state must be read before the commit below replaces it. Setting false leaves an
    // existing mark alone, and unlike achievements no listener is told.
    if (value && !GetHistoryState(index)) batch.SaveBoolean(SaveKeys::HistoryDataUpdated, true);
    batch.SaveBoolean(SaveKeys::HistoryState(index), value);
    batch.Commit();
}

bool DataManager::GetRouteState(std::int32_t index) {
    try {
        return StoredValues::LoadBoolean(SaveKeys::RouteState(index), CollectableItemDataFile,
                                         false);
    } catch (const std::runtime_error&) {
        return false;
    }
}

void DataManager::SetRouteState(std::int32_t index, bool value) {
    const bool reached = !GetRouteState(index);
    Platform::SaveBatch batch(CollectableItemDataFile);
    if (reached) {
        // Two marks are raised: one for this route, cleared through ResetRouteUpdateState, and one
        // for routes as a whole, cleared through SetRouteUpdated.
        batch.SaveBoolean(SaveKeys::RouteUpdateState(index), true);
        batch.SaveBoolean(SaveKeys::RouteDataUpdate, true);
    }
    batch.SaveBoolean(SaveKeys::RouteState(index), value);
    batch.Commit();
    if (reached) Tell([](StoryListener& l) { l.OnTimelineNotice(); });
}

// Reading a route's mark also queues its key, so that ResetRouteUpdateState can later delete the
// marks that were looked at. Until then the mark stays in the file and repeated calls give the
// same answer.
bool DataManager::GetRouteUpdateState(std::int32_t index) {
    if (!_updatedRouteKeyHistory) _updatedRouteKeyHistory.emplace();
    const std::string key = SaveKeys::RouteUpdateState(index);
    try {
        if (!SaveStore::KeyExists(key, CollectableItemDataFile)) return false;
        const bool updated = StoredValues::LoadBoolean(key, CollectableItemDataFile, false);
        // Reached only when the key exists and could be read, so a missing or failed mark is not
        // queued. The same key may be queued more than once.
        _updatedRouteKeyHistory->push(key);
        return updated;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void DataManager::ResetRouteUpdateState() {
    // No queue means that no mark was asked for since the last reset, so there is nothing to
    // delete. Marks of routes that GetRouteUpdateState was not asked about survive this call.
    if (!_updatedRouteKeyHistory) return;
    Platform::SaveBatch batch(CollectableItemDataFile);
    for (; !_updatedRouteKeyHistory->empty(); _updatedRouteKeyHistory->pop()) {
        batch.DeleteKey(_updatedRouteKeyHistory->front());
    }
    batch.Commit();
    _updatedRouteKeyHistory.reset();
}

bool DataManager::AchievementUpdated() {
    return StoredValues::LoadBoolean(SaveKeys::AchievementDataUpdated, CollectableItemDataFile,
                                     false);
}

void DataManager::SetAchievementUpdated(bool value) {
    SaveStore::SaveBoolean(SaveKeys::AchievementDataUpdated, value, CollectableItemDataFile);
}

void DataManager::SetHistoryUpdated(bool value) {
    SaveStore::SaveBoolean(SaveKeys::HistoryDataUpdated, value, CollectableItemDataFile);
}

bool DataManager::RouteUpdated() {
    return StoredValues::LoadBoolean(SaveKeys::RouteDataUpdate, CollectableItemDataFile, false);
}

void DataManager::SetRouteUpdated(bool value) {
    SaveStore::SaveBoolean(SaveKeys::RouteDataUpdate, value, CollectableItemDataFile);
}

// Review request ------------------------------------------------------------------------------

bool DataManager::ReviewState() {
    // Kept in the preferences rather than a save file, so the cloud exchange, which carries three
    // save files, neither uploads nor replaces it.
    return Platform::Preferences::GetBoolean(SaveKeys::PlayerReviewState, false);
}

void DataManager::SetReviewState(bool value) {
    Platform::Preferences::SetBoolean(SaveKeys::PlayerReviewState, value);
    Platform::Preferences::Save();
}

// Tests ---------------------------------------------------------------------------------------

void DataManager::ResetForTests() {
    Id = 0;
    Route = 0;
    _characterData.reset();
    _updatedRouteKeyHistory.reset();
    // Negative again, so that the next read goes back to the setting file; the save files
    // themselves are not touched here.
    _backgroundMusicVolume = -1;
    _effectSoundVolume = -1;
    _chatAppearingSpeed = -1;
    StoredValues::ForgetWarningsForTests();
}

const std::optional<std::vector<Data::CharacterData>>& DataManager::CharacterListForTests() {
    return _characterData;
}

}  // namespace Corvane::Utility
