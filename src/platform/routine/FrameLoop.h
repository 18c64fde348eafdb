#pragma once
// The frame loop: reads the clock once a frame, then runs the per-frame work of every
// facility (input, tweens, layout, ...) and steps every routine runner, in a fixed order.
#include <cstdint>
#include <functional>
#include <optional>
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

    // --- when the next frame is wanted ---
    // A window does not run frames while nothing waits for one, so whatever needs frames says
    // so. Requests count until the next frame starts; work that goes on asks again in each
    // frame it runs in (a tween while it plays, a list while it glides).
    //
    // Asks for a frame as soon as the frame rate allows.
    void RequestFrame() { _frameRequested = true; }
    // Asks for a frame at or after an engine time.
    void RequestFrameAt(Micros time);
    // The engine time of the first frame that anything waits for: the requests and every
    // routine's wait (a frame, a deadline). Time() when a frame is wanted at once; nullopt
    // when nothing waits (the window may sleep until the player does something).
    std::optional<Micros> NextWake() const;
    // The loop sat idle since the last frame because nothing waited: the next frame's
    // DeltaTime counts at most one frame of this length, so whatever it starts and moves by
    // DeltaTime (a glide, a clip) starts as it would have had frames gone on. Time() stays
    // the real time, so timed waits end when they are due.
    void ResumeAfterIdle(Micros frameLength) { _idleFrameLength = frameLength; }

    using Updater = std::function<void(FrameLoop&)>;
    // Registers per-frame work; the id removes it again. Updaters of one phase run in
    // registration order. An updater runs in every frame that runs but keeps no frame coming
    // by itself: it asks with RequestFrame, or gives `wantsFrame`, asked whenever NextWake
    // is, for work that may be started from anywhere (a load started between frames).
    int AddUpdater(FramePhase phase, Updater updater, std::function<bool()> wantsFrame = {});
    void RemoveUpdater(int id);

    void AddRunner(RoutineRunner* runner);
    void RemoveRunner(RoutineRunner* runner);

private:
    struct Registered {
        int id;
        FramePhase phase;
        Updater updater;
        std::function<bool()> wantsFrame;
    };
    void RunPhase(FramePhase phase);

    FrameClock& _clock;
    Micros _time = 0;
    Micros _delta = 0;
    std::uint64_t _frame = 0;
    int _nextId = 1;
    std::vector<Registered> _updaters;
    std::vector<RoutineRunner*> _runners;
    bool _frameRequested = false;
    std::optional<Micros> _wakeAt;
    Micros _idleFrameLength = 0;
};

}  // namespace Platform
