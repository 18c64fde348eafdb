/*
 * Accepts the relative flag only until the start, when Begin reads it.
 */
#include "platform/tween/Tween.h"

namespace Platform {

Tween& Tween::SetRelative(bool relative) {
    if (auto core = _core.lock(); core && !core->Started()) core->relative = relative;
    return *this;
}

}  // namespace Platform
