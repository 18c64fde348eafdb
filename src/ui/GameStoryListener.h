#pragma once
// What the story state tells the game's screens besides toasts: the notice badges of the
// achievement and timeline tabs, and the volume settings for the sound player.
#include "state/StoryListener.h"

namespace Corvane::UI {

class GameStoryListener : public Utility::StoryListener {
public:
    // Toasts are the toast listener's; it hands the rest on to this one.
    void OnCharacterStatToast(std::int32_t, std::int32_t) override {}
    void OnAchievementUnlockedToast() override {}
    void OnAchievementNotice() override;
    void OnTimelineNotice() override;
    void OnBackgroundMusicVolume(float volume) override;
    void OnEffectSoundVolume(float volume) override;
};

}  // namespace Corvane::UI
