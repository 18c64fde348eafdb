/*
 * Converts between seconds and whole microseconds, and measures real time on the steady clock,
 * which changes to the system's date do not move.
 */
#include "platform/core/FrameClock.h"

#include <cmath>

namespace Platform {

Micros SecondsToMicros(double seconds) {
    // Rounding matters: 1/60 s gives 16667, where truncation would give 16666.
    return static_cast<Micros>(std::llround(seconds * static_cast<double>(MicrosPerSecond)));
}

double MicrosToSeconds(Micros micros) {
    return static_cast<double>(micros) / static_cast<double>(MicrosPerSecond);
}

RealClock::RealClock() : _start(std::chrono::steady_clock::now()) {}

Micros RealClock::Read() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 _start)
        .count();
}

}  // namespace Platform
