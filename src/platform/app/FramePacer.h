#pragma once
// Holds the window's loop to a frame rate. Present is not held back by the display on the
// software renderer, so without this the loop would spin as fast as it can draw.
#include "platform/core/FrameClock.h"

namespace Platform {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);

    // How long to wait at `now` before the next frame may start, and books that frame. A loop
    // that fell behind by more than a frame starts again from now instead of racing to catch up.
    Micros NextWait(Micros now);
    Micros FrameLength() const { return _frame; }

private:
    Micros _frame;
    Micros _next = -1;
};

}  // namespace Platform
