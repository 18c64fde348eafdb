#pragma once
// Holds the window's loop to a frame rate. Present is not held back by the display on the
// software renderer, so without this the loop would spin as fast as it can draw.
#include "platform/core/FrameClock.h"

namespace Platform {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60);

    // How long from `now` until the next frame may start (0: it may start now).
    Micros WaitBefore(Micros now) const;
    // Books a frame that starts at `now`. Frames keep to a steady beat; a loop that fell
    // behind by more than a frame, or sat idle, starts the beat again from now instead of
    // racing to catch up.
    void Start(Micros now);
    // WaitBefore and Start in one: the wait, with the frame booked for when it ends.
    Micros NextWait(Micros now);
    Micros FrameLength() const { return _frame; }

private:
    Micros _frame;
    Micros _next = -1;
};

}  // namespace Platform
