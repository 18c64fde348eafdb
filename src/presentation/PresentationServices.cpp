/*
 * Looks up each service in the scene, creates the ones it lacks, and returns references to all
 * three.
 */
#include "presentation/PresentationServices.h"

namespace Corvane::Utility {

namespace {

template <class T, class... Args>
T& FindOrEmplace(Platform::Scene& scene, Args&&... args) {
    if (T* found = scene.Find<T>()) return *found;
    return scene.Emplace<T>(std::forward<Args>(args)...);
}

}  // namespace

PresentationServices PresentationServices::Install(Platform::Scene& scene,
                                                   Platform::TweenManager& tweens) {
    // LoadPresets runs before the lookup, as an argument, so the presets are read even when the
    // scene already has a transition.
    auto& transition = FindOrEmplace<TransitionComponent>(scene, scene.TransitionLayer(), tweens,
                                                          TransitionComponent::LoadPresets());
    // Popups come before notifications because both share a layer and toasts have to lie above.
    auto& popups = FindOrEmplace<PopupMessageUtility>(scene, scene.PopupLayer());
    auto& notifications =
        FindOrEmplace<NotificationUtility>(scene, scene.PopupLayer(), scene.Loop());
    return {transition, popups, notifications};
}

}  // namespace Corvane::Utility
