#pragma once
// A frame loop on the manual clock: headless runs and tests step it frame by frame, each
// frame 1/60 s of engine time.
#include <functional>

#include "platform/core/FrameClock.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {

// The stepping every headless loop shares; `step` advances `clock` by a frame and runs it.
// Runs whole frames until at least `seconds` of engine time have passed.
void StepFor(const ManualClock& clock, double seconds, const std::function<void()>& step);
// Runs frames until the predicate holds (checked before each frame) or `maxSeconds` of engine
// time have passed; returns whether it held.
bool StepUntil(const ManualClock& clock, const std::function<bool()>& predicate, double maxSeconds,
               const std::function<void()>& step);

class ManualFrames {
public:
    ManualFrames() : loop(clock) {}

    ManualClock clock;
    FrameLoop loop;

    void RunFrames(int frames);
    // As StepFor and StepUntil, a frame of this loop at a time.
    void RunFor(double seconds);
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
};

}  // namespace Platform
