/*
 * Resolves a trigger to a clip in two lookups: SlotOfTrigger names the slot, then Clip gives what
 * it holds. An override controller swaps only clips and leaves triggers to its base. Both lookups
 * are virtual, so overrides can wrap one another.
 */
#include "platform/animation/AnimatorController.h"

#include <utility>

#include "platform/animation/AnimatorOverrideController.h"

namespace Platform {

std::shared_ptr<AnimatorController> AnimatorController::MakeStandard() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddSlot(std::string(ClipSlot));
    controller->AddTrigger(std::string(PlayTrigger), std::string(ClipSlot));
    return controller;
}

void AnimatorController::AddSlot(std::string slot, AnimationClipPtr clip) {
    // Adding a slot that exists replaces its clip.
    _slots[std::move(slot)] = std::move(clip);
}

void AnimatorController::AddTrigger(std::string trigger, std::string slot) {
    _triggers[std::move(trigger)] = std::move(slot);
}

AnimationClipPtr AnimatorController::Clip(std::string_view slot) const {
    auto found = _slots.find(slot);
    return found == _slots.end() ? nullptr : found->second;
}

// The player ignores an empty result, but a known slot without a clip stops what is playing.
std::string AnimatorController::SlotOfTrigger(std::string_view trigger) const {
    auto found = _triggers.find(trigger);
    return found == _triggers.end() ? std::string() : found->second;
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<AnimatorController> base)
    : _base(base ? std::move(base) : MakeStandard()) {}

void AnimatorOverrideController::SetOverride(const std::string& slot, AnimationClipPtr clip) {
    if (clip) {
        _overrides[slot] = std::move(clip);
    } else {
        _overrides.erase(slot);
    }
}

AnimationClipPtr AnimatorOverrideController::Override(std::string_view slot) const {
    auto found = _overrides.find(slot);
    return found == _overrides.end() ? nullptr : found->second;
}

// Looked up afresh on each call, so a player notices a changed override when it next compares its
// clip with the slot's.
AnimationClipPtr AnimatorOverrideController::Clip(std::string_view slot) const {
    if (auto clip = Override(slot)) return clip;
    return _base->Clip(slot);
}

std::string AnimatorOverrideController::SlotOfTrigger(std::string_view trigger) const {
    return _base->SlotOfTrigger(trigger);
}

}  // namespace Platform
