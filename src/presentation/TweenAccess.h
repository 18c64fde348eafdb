#pragma once
// The running scene's tween manager, or null when there is none (a bare test tree): the
// button's feedback then lands on its end state at once instead of failing the tap.
#include "platform/core/Errors.h"
#include "platform/tween/TweenManager.h"

namespace Corvane::UIExtension {

inline Platform::TweenManager* CurrentTweensOrNull() {
    try {
        return &Platform::TweenManager::Current();
    } catch (const Platform::NullReference&) {
        return nullptr;
    }
}

}  // namespace Corvane::UIExtension
