#pragma once
// Engine time is a whole number of microseconds: a float clock advanced by 1/60 per frame
// drifts far enough that timed waits end a frame late.
#include <chrono>
#include <cstdint>

namespace Platform {

using Micros = std::int64_t;
inline constexpr Micros MicrosPerSecond = 1'000'000;
// One frame at the 60 frames-per-second cap, as the manual clock steps it.
inline constexpr Micros FrameMicros = 16'667;

// Seconds to microseconds, rounded to the nearest microsecond.
Micros SecondsToMicros(double seconds);
double MicrosToSeconds(Micros micros);

class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual Micros Read() const = 0;
};

// Wall time since construction, for a window that plays in real time.
class RealClock final : public FrameClock {
public:
    RealClock();
    Micros Read() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

// Time that moves only when told to: headless runs and tests.
class ManualClock final : public FrameClock {
public:
    Micros Read() const override { return _now; }
    void Advance(Micros micros) { _now += micros; }
    void Set(Micros now) { _now = now; }

private:
    Micros _now = 0;
};

}  // namespace Platform
