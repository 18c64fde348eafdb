/*
 * Splits the story state's calls in two: toasts go straight to the notification panel, the rest is
 * forwarded to an optional second listener.
 */
#include "presentation/StoryToastListener.h"

#include "presentation/NotificationUtility.h"

namespace Corvane::Utility {

void StoryToastListener::OnCharacterStatToast(std::int32_t id, std::int32_t amount) {
    // The panel is asked for at each toast, so no reference to it is kept here.
    NotificationUtility::Get().Append(id, amount);
}

void StoryToastListener::OnAchievementUnlockedToast() {
    NotificationUtility::Get().Append(NotificationUtility::MessageType::AchievementUnlocked);
}

void StoryToastListener::OnAchievementNotice() {
    if (_others) _others->OnAchievementNotice();
}

void StoryToastListener::OnTimelineNotice() {
    if (_others) _others->OnTimelineNotice();
}

void StoryToastListener::OnBackgroundMusicVolume(float volume) {
    if (_others) _others->OnBackgroundMusicVolume(volume);
}

void StoryToastListener::OnEffectSoundVolume(float volume) {
    if (_others) _others->OnEffectSoundVolume(volume);
}

}  // namespace Corvane::Utility
