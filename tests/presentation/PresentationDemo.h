#pragma once
// A small scene of the presentation services for a person to look at: a screen covered by
// the fade, a two-button popup above the fade, and an achievement toast sliding in. The
// app's demo or a test builds it into a scene and runs frames; the fade and the toast move
// on their own.
#include "platform/app/Scene.h"
#include "platform/tween/TweenManager.h"

namespace Corvane::Utility {

struct PresentationDemo {
    // The seconds after which the fade is complete and the toast stands still.
    static constexpr double SettledAfter = 1.2;

    // Puts the transition, the popup factory and the toast panel into the scene (those it
    // does not have yet), a plain screen below them, and starts the show. The UI strings the
    // toast needs are added to the table when the table does not have them.
    static void Build(Platform::Scene& scene, Platform::TweenManager& tweens);
};

}  // namespace Corvane::Utility
