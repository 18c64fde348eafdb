#pragma once
// What the story state tells the screens: toasts, notice marks and the volumes of the players.
// The scene plugs its implementation in at start-up; with none plugged in (tools, tests of the
// state alone) the calls go nowhere.
#include <cstdint>

#include "platform/core/ServiceSlot.h"

namespace Corvane::Utility {

class StoryListener {
public:
    virtual ~StoryListener() = default;

    // A statistic toast for character `id` with the requested change `amount`.
    virtual void OnCharacterStatToast(std::int32_t id, std::int32_t amount) = 0;
    // An achievement was unlocked: the achievement tab's notice mark, then its toast.
    virtual void OnAchievementNotice() = 0;
    virtual void OnAchievementUnlockedToast() = 0;
    // A route was reached: the timeline tab's notice mark.
    virtual void OnTimelineNotice() = 0;
    virtual void OnBackgroundMusicVolume(float volume) = 0;
    virtual void OnEffectSoundVolume(float volume) = 0;

    // The listener in use (not owned): the scene sets it at start-up; Find gives null while
    // none is plugged in.
    static inline Platform::ServiceSlot<StoryListener> instance{"No story listener is plugged in"};
};

}  // namespace Corvane::Utility
