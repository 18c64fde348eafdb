#pragma once
// The running scene's tween manager, or null when there is none (a bare test tree): the
// button's feedback then lands on its end state at once instead of failing the tap.
#include "platform/app/Scene.h"
#include "platform/tween/TweenManager.h"

namespace Corvane::UIExtension {

inline Platform::TweenManager* CurrentTweensOrNull() {
    Platform::Scene* scene = Platform::Scene::CurrentOrNull();
    return scene ? &scene->Tweens() : nullptr;
}

}  // namespace Corvane::UIExtension
