#pragma once
// The keys of the save files and the preferences, each spelled once. Players' files hold these
// names, so a key mistyped in one place would lose a value without a word.
#include <cstdint>
#include <string>

namespace Corvane::Utility::SaveKeys {

// Setting.bytes
inline constexpr const char* Language = "Language";
inline constexpr const char* BackgroundVolume = "BackgroundVolume";
inline constexpr const char* EffectSoundVolume = "EffectSoundVolume";
inline constexpr const char* TextAppearingSpeed = "TextAppearingSpeed";

// PlayerData.bytes
inline constexpr const char* EndCreditDisplayedFactor = "EndCreditDisplayedFactor";
inline constexpr const char* PlayerTitle = "PlayerTitle";
inline constexpr const char* ClearCount = "ClearCount";
inline constexpr const char* GameLinkWindowCheckKey = "GameLinkWindowCheckKey";

// A game state (AutoSavedGameData.bytes, OnChapterStartGameData.bytes) and a chat log (the
// autosave, ChatData<route>.bytes).
inline constexpr const char* ChatID = "ChatID";
inline constexpr const char* RouteId = "RouteId";
inline constexpr const char* CharactersData = "CharactersData";
inline constexpr const char* ChatDataList = "ChatDataList";
inline constexpr const char* ChatDataListVersion = "ChatDataListVersion";
inline constexpr const char* BackgroundMusicHistory = "BackgroundMusicHistory";
// One key per event that is set: the prefix, then the event number.
inline constexpr const char* EventPrefix = "EventsData_";
inline std::string Event(std::int32_t id) {
    return EventPrefix + std::to_string(id);
}

// CollectableItemData.bytes
inline std::string AchievementState(std::int32_t index) {
    return "Achievement_" + std::to_string(index) + "_State";
}
inline std::string HistoryState(std::int32_t index) {
    return "History_" + std::to_string(index) + "_State";
}
inline std::string RouteState(std::int32_t index) {
    return "Route_" + std::to_string(index) + "_State";
}
inline std::string RouteUpdateState(std::int32_t index) {
    return "Route_" + std::to_string(index) + "_UpdateState";
}
inline constexpr const char* AchievementDataUpdated = "AchievementDataUpdated";
inline constexpr const char* HistoryDataUpdated = "HistoryDataUpdated";
inline constexpr const char* RouteDataUpdate = "RouteDataUpdate";

// The preferences store.
inline constexpr const char* PlayerReviewState = "PlayerReviewState";

}  // namespace Corvane::Utility::SaveKeys
