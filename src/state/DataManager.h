#pragma once
// The story state of the one player: where the story stands (chat id, route, characters) in
// memory, and everything else (events, unlocks, settings, counters) in the save store, read
// and written one key at a time so that every change is on disk when the call returns.
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"
#include "state/CharacterData.h"
#include "state/SavedChatData.h"
#include "tables/Languages.h"

namespace Corvane::Utility {

class DataManager {
public:
    enum class SaveType : std::int32_t { AutoSave = 0, OnChapterStart = 1 };

    // The raw contents of the three progress files exchanged with the cloud save; a missing
    // file is no array, and an empty array on the way in means the same.
    struct GameDataContainer {
        std::optional<Platform::Bytes> autoSavedData;
        std::optional<Platform::Bytes> chapterInitialData;
        std::optional<Platform::Bytes> collectibleItemData;
    };

    static constexpr const char* SettingFile = "Setting.bytes";
    static constexpr const char* PlayerDataFile = "PlayerData.bytes";
    static constexpr const char* AutoSavedGameDataFile = "AutoSavedGameData.bytes";
    static constexpr const char* OnChapterStartGameDataFile = "OnChapterStartGameData.bytes";
    static constexpr const char* CollectableItemDataFile = "CollectableItemData.bytes";

    // Position in the story.
    static inline std::int32_t Id = 0;
    static inline std::int32_t Route = 0;
    static std::int32_t Chapter() { return Id / 10000000; }

    // Settings.
    static Data::Languages LanguageSetting();
    static void SetLanguageSetting(Data::Languages language);
    static float BackgroundMusicVolume();
    static void SetBackgroundMusicVolume(float volume);
    static float EffectSoundVolume();
    static void SetEffectSoundVolume(float volume);
    static float ChatAppearingSpeed();
    static void SetChatAppearingSpeed(float speed);

    // Player record.
    static bool DidEndCreditDisplayed();
    static void SetDidEndCreditDisplayed(bool value);
    static std::int32_t PlayerTitleId();
    static void SetPlayerTitleId(std::int32_t value);
    static std::int32_t ClearCount();
    static void SetClearCount(std::int32_t value);
    static bool EnableShowGameLink();
    static void CheckShowGameLinkPoint();

    // Events and music of the current game.
    static bool GetEventContains(std::int32_t id);
    static void SetEventContains(std::int32_t id);
    static void UnsetEventContains(std::int32_t id);
    static void ResetEventLog();
    static std::string GetBackgroundMusicHistory();
    static void SetBackgroundMusicHistory(const std::string& fileName);

    // Characters, by character number.
    static std::int32_t GetCharacterStat(std::int32_t id);
    static bool GetCharacterState(std::int32_t id);
    static void SetCharacterStat(std::int32_t id, std::int32_t value);
    static void AdjustCharacterStat(std::int32_t id, std::int32_t value);
    static void SetCharacterState(std::int32_t id, bool value);
    static void ResetCharactersStat();

    // Unlocks.
    static bool GetAchievementState(std::int32_t index);
    static void SetAchievementState(std::int32_t index, bool value);
    static bool GetHistoryState(std::int32_t index);
    static void SetHistoryState(std::int32_t index, bool value);
    static bool GetRouteState(std::int32_t index);
    static void SetRouteState(std::int32_t index, bool value);
    static bool GetRouteUpdateState(std::int32_t index);
    static void ResetRouteUpdateState();
    static bool AchievementUpdated();
    static void SetAchievementUpdated(bool value);
    static bool RouteUpdated();
    static void SetRouteUpdated(bool value);

    // Review request, in the tamper-resistant preferences.
    static bool ReviewState();
    static void SetReviewState(bool value);

    // Whole game states and chat logs.
    static void LoadGameData(SaveType fileTypeToLoad);
    static void SaveGameData(SaveType saveType);
    // routeId -1 is the autosaved log, any other value the log filed under that route.
    static void LoadChatData(std::vector<Data::SavedChatData>& chatDataList, std::int32_t routeId);
    // No list stores a cleared log.
    static void SaveChatData(const std::optional<std::vector<Data::SavedChatData>>& chatDataList,
                             std::int32_t routeId);
    static GameDataContainer GenerateUploadSaveData();
    // A file in the legacy encrypted form (a backup of an older release) is written in the
    // plain form. Throws DataError, writing nothing, when a non-empty array is a save file in
    // neither form.
    static void ApplyDownloadedSaveData(const GameDataContainer& gameDataContainer);
    static void SaveDataFilesWithoutEncryption();

    // Test-only: back to the state of a fresh process (caches, fields, character list, queue).
    static void ResetForTests();
    // Test-only view of the character list (none before a game state is loaded).
    static const std::optional<std::vector<Data::CharacterData>>& CharacterListForTests();

private:
    static Data::Languages GetSystemLanguage();
    static void DoSaveShowGameLinkPoint(std::int32_t myCheckDay);
    static void SetHistoryUpdated(bool value);
    static void SaveTargetFileWithoutEncryption(const std::string& filePath);
    static std::vector<Data::CharacterData>& Characters();
    static Data::CharacterData& CharacterAt(std::int32_t id);
    static std::vector<Data::CharacterData> FittedToTable(std::vector<Data::CharacterData> list);

    static inline std::optional<std::vector<Data::CharacterData>> _characterData;
    static inline std::optional<std::queue<std::string>> _updatedRouteKeyHistory;
    static inline float _backgroundMusicVolume = -1;
    static inline float _effectSoundVolume = -1;
    static inline float _chatAppearingSpeed = -1;
};

}  // namespace Corvane::Utility
