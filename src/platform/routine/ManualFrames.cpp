/*
 * Drives a frame loop from a manual clock, moving the clock one fixed step before each frame so
 * that the frame sees the new time.
 */
#include "platform/routine/ManualFrames.h"

namespace Platform {

void ManualFrames::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(FrameMicros);
        loop.RunFrame();
    }
}

void ManualFrames::RunFor(double seconds) {
    StepFor(clock, seconds, [this] { RunFrames(1); });
}

bool ManualFrames::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    return StepUntil(clock, predicate, maxSeconds, [this] { RunFrames(1); });
}

// Whole steps only: 25 ms in steps of 10 ends at 30. The step must advance the clock or this never
// returns.
void StepFor(const ManualClock& clock, double seconds, const std::function<void()>& step) {
    const Micros end = clock.Read() + SecondsToMicros(seconds);
    while (clock.Read() < end) step();
}

bool StepUntil(const ManualClock& clock, const std::function<bool()>& predicate, double maxSeconds,
               const std::function<void()>& step) {
    const Micros end = clock.Read() + SecondsToMicros(maxSeconds);
    // The predicate is tested before the deadline, so success on the last step counts.
    while (!predicate()) {
        if (clock.Read() >= end) return false;
        step();
    }
    return true;
}

}  // namespace Platform
