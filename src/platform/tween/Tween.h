#pragma once
// The handle of one property tween; see TweenHandle for the shared options.
#include "platform/tween/TweenHandle.h"

namespace Platform {

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    // The end value is taken as an offset from the value at the start ("turn by 360").
    Tween& SetRelative(bool relative = true);
};

extern template class TweenHandle<Tween>;

}  // namespace Platform
