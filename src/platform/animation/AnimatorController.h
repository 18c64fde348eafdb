#pragma once
// What an animation player plays: named clip slots, and triggers that start a slot's clip.
// The standard controller has one slot, "AnimationClip", started by the trigger
// "PlayAnimation"; its clip is empty until an override controller puts one there.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/AnimationClip.h"

namespace Platform {

class AnimatorController {
public:
    static constexpr std::string_view ClipSlot = "AnimationClip";
    static constexpr std::string_view PlayTrigger = "PlayAnimation";

    virtual ~AnimatorController() = default;

    // A controller with the one slot and trigger above.
    static std::shared_ptr<AnimatorController> MakeStandard();

    void AddSlot(std::string slot, AnimationClipPtr clip = nullptr);
    void AddTrigger(std::string trigger, std::string slot);

    // The clip a slot plays; null for an empty or unknown slot.
    virtual AnimationClipPtr Clip(std::string_view slot) const;
    // The slot a trigger starts; empty for an unknown trigger.
    virtual std::string SlotOfTrigger(std::string_view trigger) const;

private:
    std::map<std::string, AnimationClipPtr, std::less<>> _slots;
    std::map<std::string, std::string, std::less<>> _triggers;
};

}  // namespace Platform
