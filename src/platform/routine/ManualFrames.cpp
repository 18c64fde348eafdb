#include "platform/routine/ManualFrames.h"

namespace Platform {

void ManualFrames::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(FrameMicros);
        loop.RunFrame();
    }
}

void ManualFrames::RunFor(double seconds) {
    const Micros end = clock.Read() + SecondsToMicros(seconds);
    while (clock.Read() < end) RunFrames(1);
}

bool ManualFrames::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const Micros end = clock.Read() + SecondsToMicros(maxSeconds);
    while (!predicate()) {
        if (clock.Read() >= end) return false;
        RunFrames(1);
    }
    return true;
}

}  // namespace Platform
