#pragma once
// The frame loop: reads the clock once a frame, then runs the per-frame work of every
// facility (input, tweens, layout, ...) and steps every routine runner, in a fixed order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/FrameClock.h"

namespace Platform {

class RoutineRunner;

// Where in a frame an updater runs. Every phase runs its updaters; at Routines the runners
// step first, so an updater there sees what the frame's routines did before layout does.
enum class FramePhase : int {
    Input = 0,     // platform events turned into pointer and key events
    Update = 1,    // tweens, network polling, animations
    Routines = 2,  // every RoutineRunner in registration order, then this phase's updaters
    Late = 3,      // layout resolution and anything that must see the frame's changes
};

class FrameLoop {
public:
    explicit FrameLoop(FrameClock& clock);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Engine time of the current frame, read once at its start.
    Micros Time() const { return _time; }
    double TimeSeconds() const { return MicrosToSeconds(_time); }
    // Time between the start of the previous frame and this one.
    Micros DeltaTime() const { return _delta; }
    double DeltaSeconds() const { return MicrosToSeconds(_delta); }
    // Frames run so far; the current frame's number while one runs.
    std::uint64_t FrameCount() const { return _frame; }
    FrameClock& Clock() const { return _clock; }

    // Runs one frame.
    void RunFrame();

    using Updater = std::function<void(FrameLoop&)>;
    // Registers per-frame work; the id removes it again. Updaters of one phase run in
    // registration order.
    int AddUpdater(FramePhase phase, Updater updater);
    void RemoveUpdater(int id);

    void AddRunner(RoutineRunner* runner);
    void RemoveRunner(RoutineRunner* runner);

private:
    struct Registered {
        int id;
        FramePhase phase;
        Updater updater;
    };
    void RunPhase(FramePhase phase);

    FrameClock& _clock;
    Micros _time = 0;
    Micros _delta = 0;
    std::uint64_t _frame = 0;
    int _nextId = 1;
    std::vector<Registered> _updaters;
    std::vector<RoutineRunner*> _runners;
};

}  // namespace Platform
