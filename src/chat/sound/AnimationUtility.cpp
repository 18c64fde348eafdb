#include "chat/sound/AnimationUtility.h"

#include <utility>

#include "platform/core/Errors.h"
#include "platform/resources/Resources.h"

namespace Corvane::Utility {

namespace {

const std::string ClipSlot{Platform::AnimatorController::ClipSlot};

}  // namespace

std::shared_ptr<Platform::AnimatorOverrideController> AnimationUtility::OverrideOf(
    const Platform::AnimationPlayer& animator) {
    return std::dynamic_pointer_cast<Platform::AnimatorOverrideController>(animator.Controller());
}

std::shared_ptr<Platform::AnimatorOverrideController>
AnimationUtility::GetAnimatorOverrideController(Platform::AnimationPlayer& animator) {
    // The chat view prepares its players at every set-up: wrapping a wrapper again would
    // stack one controller per game-screen entry, and a clip left in an inner one would play
    // from the "empty" slot and never be released. A new wrapper goes around the base.
    std::shared_ptr<Platform::AnimatorController> base = animator.Controller();
    if (auto existing = OverrideOf(animator)) base = existing->Base();
    auto controller = std::make_shared<Platform::AnimatorOverrideController>(std::move(base));
    animator.SetController(controller);
    return controller;
}

Platform::RoutineHandle AnimationUtility::LoadClip(Platform::AnimationPlayer& animator,
                                                   Platform::RoutineRunner& sender,
                                                   const std::string& clipName,
                                                   std::function<void()> onLoad) {
    return sender.Start(LoadClip(OverrideOf(animator), clipName, std::move(onLoad)));
}

Platform::Routine AnimationUtility::LoadClip(
    std::shared_ptr<Platform::AnimatorOverrideController> controller, std::string clipName,
    std::function<void()> onLoad) {
    auto request = Platform::Resources::LoadAnimationClipAsync(AnimationClipPath + clipName);
    while (!request->IsDone()) co_await Platform::NextFrame{};
    if (!controller) {
        throw Platform::NullReference("The animator of clip '" + clipName +
                                      "' has no override controller");
    }
    controller->SetOverride(ClipSlot, request->Result());
    if (onLoad) onLoad();
}

void AnimationUtility::UnloadClip(Platform::AnimationPlayer& animator) {
    if (auto controller = OverrideOf(animator)) controller->SetOverride(ClipSlot, nullptr);
    Platform::Resources::UnloadUnused();
}

}  // namespace Corvane::Utility
