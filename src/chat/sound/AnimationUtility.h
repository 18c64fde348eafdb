#pragma once
// Puts the story's animation clips, by name, into an animation player whose controller has
// one replaceable clip slot, and takes them out again. A clip is held from its load until
// UnloadClip, which also releases it.
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"

namespace Corvane::Utility {

class AnimationUtility {
public:
    static constexpr const char* AnimationClipPath = "Animations/";

    // Prepares a player: installs a wrapping controller whose slot takes loaded clips.
    static std::shared_ptr<Platform::AnimatorOverrideController> GetAnimatorOverrideController(
        Platform::AnimationPlayer& animator);

    // Loads "Animations/" + clipName into the player's slot on a routine run by `sender`, then
    // calls onLoad. A clip that is missing or does not parse leaves the slot empty and onLoad
    // is still called; a player that was not prepared is an error of the routine.
    static Platform::RoutineHandle LoadClip(Platform::AnimationPlayer& animator,
                                            Platform::RoutineRunner& sender,
                                            const std::string& clipName,
                                            std::function<void()> onLoad);
    // The loading routine itself, with the wrapping controller (null: not prepared).
    static Platform::Routine LoadClip(
        std::shared_ptr<Platform::AnimatorOverrideController> controller, std::string clipName,
        std::function<void()> onLoad);

    // Empties the slot and releases what nobody holds any more, the clip among it.
    static void UnloadClip(Platform::AnimationPlayer& animator);

    // The wrapping controller the player has, or null when it was not prepared.
    static std::shared_ptr<Platform::AnimatorOverrideController> OverrideOf(
        const Platform::AnimationPlayer& animator);
};

}  // namespace Corvane::Utility
