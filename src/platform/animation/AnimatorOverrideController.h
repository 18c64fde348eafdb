#pragma once
// Wraps a controller and replaces the clips of some of its slots at run time: the way a
// story animation is put into a player that was laid out with an empty slot.
#include <map>
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace Platform {

class AnimatorOverrideController final : public AnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> base);

    const std::shared_ptr<AnimatorController>& Base() const { return _base; }

    // Replaces a slot's clip; null removes the replacement, so the base clip plays again.
    void SetOverride(const std::string& slot, AnimationClipPtr clip);
    AnimationClipPtr Override(std::string_view slot) const;

    AnimationClipPtr Clip(std::string_view slot) const override;
    std::string SlotOfTrigger(std::string_view trigger) const override;

private:
    std::shared_ptr<AnimatorController> _base;
    std::map<std::string, AnimationClipPtr, std::less<>> _overrides;
};

}  // namespace Platform
