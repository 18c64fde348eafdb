#include "platform/app/FramePacer.h"

#include <algorithm>

namespace Platform {

FramePacer::FramePacer(int framesPerSecond)
    : _frame(MicrosPerSecond / std::max(framesPerSecond, 1)) {}

Micros FramePacer::NextWait(Micros now) {
    if (_next < 0 || now - _next > _frame) _next = now;
    const Micros wait = std::max<Micros>(0, _next - now);
    _next += _frame;
    return wait;
}

}  // namespace Platform
