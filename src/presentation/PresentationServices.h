#pragma once
// Puts the scene's presentation services in place: the fade in the transition layer, the
// popup factory and the toast panel in the popup layer above it. Start-up calls this once,
// after the layout values are loaded; what the scene already has is kept.
#include "platform/app/Scene.h"
#include "platform/tween/TweenManager.h"
#include "presentation/NotificationUtility.h"
#include "presentation/PopupMessageUtility.h"
#include "presentation/TransitionComponent.h"

namespace Corvane::Utility {

struct PresentationServices {
    TransitionComponent& transition;
    PopupMessageUtility& popups;
    NotificationUtility& notifications;

    // The transition presets come from the assets (DataError when they cannot be read).
    static PresentationServices Install(Platform::Scene& scene, Platform::TweenManager& tweens);
};

}  // namespace Corvane::Utility
