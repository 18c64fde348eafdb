/*
 * Keeps the time the next frame may start and moves it on with each booking.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>

namespace Platform {

FramePacer::FramePacer(int framesPerSecond)
    : _frame(MicrosPerSecond / std::max(framesPerSecond, 1)) {}

Micros FramePacer::WaitBefore(Micros now) const {
    return _next < 0 ? 0 : std::max<Micros>(0, _next - now);
}

void FramePacer::Start(Micros now) {
    // At 60 frames per second, 10000 us late keeps the beat; 20000 restarts it.
    if (_next < 0 || now - _next > _frame) _next = now;
    _next += _frame;
}

Micros FramePacer::NextWait(Micros now) {
    const Micros wait = WaitBefore(now);
    Start(now + wait);
    return wait;
}

}  // namespace Platform
