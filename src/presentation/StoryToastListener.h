#pragma once
// The toast side of what the story state tells the screens: statistic and achievement toasts
// go to the scene's toast panel; the notice marks and the volumes go on to the listener of
// the screens and the sound player that own them (none: they are dropped).
#include <cstdint>

#include "state/StoryListener.h"

namespace Corvane::Utility {

class StoryToastListener : public StoryListener {
public:
    explicit StoryToastListener(StoryListener* others = nullptr) : _others(others) {}

    void OnCharacterStatToast(std::int32_t id, std::int32_t amount) override;
    void OnAchievementUnlockedToast() override;
    void OnAchievementNotice() override;
    void OnTimelineNotice() override;
    void OnBackgroundMusicVolume(float volume) override;
    void OnEffectSoundVolume(float volume) override;

private:
    StoryListener* _others;
};

}  // namespace Corvane::Utility
