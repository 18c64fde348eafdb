#pragma once
// A frame loop on the manual clock: headless runs and tests step it frame by frame, each
// frame 1/60 s of engine time.
#include <functional>

#include "platform/core/FrameClock.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {

class ManualFrames {
public:
    ManualFrames() : loop(clock) {}

    ManualClock clock;
    FrameLoop loop;

    void RunFrames(int frames);
    // Runs whole frames until at least `seconds` of engine time have passed.
    void RunFor(double seconds);
    // Runs frames until the predicate holds (checked before each frame) or `maxSeconds`
    // of engine time have passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
};

}  // namespace Platform
