/*
 * Runs the work of each frame in a fixed order and works out when the next frame is due.
 * RunFrame() takes the time once, clears the old requests, then runs the phases and steps the
 * runners; NextWake() combines new requests, updaters and runners into one time. Removal during a
 * frame only empties a slot, and RunFrame() sweeps the slots up later.
 */
#include "platform/routine/FrameLoop.h"

#include <algorithm>

#include "platform/routine/RoutineRunner.h"

namespace Platform {

FrameLoop::FrameLoop(FrameClock& clock) : _clock(clock), _time(clock.Read()) {}

void FrameLoop::RunFrame() {
    const Micros now = _clock.Read();
    _delta = now - _time;
    // After 5 s of idling with a 16 ms limit, the delta is 16 ms while _time still moves the full
    // 5 s.
    if (_idleFrameLength > 0) _delta = std::min(_delta, _idleFrameLength);
    _idleFrameLength = 0;
    _time = now;
    ++_frame;
    // What was asked for is this frame; what this frame's work asks for is the next.
    _frameRequested = false;
    _wakeAt.reset();
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Update);
    // Index loops with null holes: a runner or updater may go away during the frame.
    for (std::size_t i = 0; i < _runners.size(); ++i) {
        if (_runners[i]) _runners[i]->Step();
    }
    std::erase(_runners, nullptr);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Late);
    std::erase_if(_updaters, [](const Registered& r) { return !r.updater; });
}

void FrameLoop::RunPhase(FramePhase phase) {
    // The size is read on each turn, so an updater added to this phase while it runs still gets
    // its turn in this frame.
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        if (_updaters[i].phase != phase || !_updaters[i].updater) continue;
        Updater updater = _updaters[i].updater;  // it may remove itself while it runs
        updater(*this);
    }
}

void FrameLoop::RequestFrameAt(Micros time) {
    if (!_wakeAt || time < *_wakeAt) _wakeAt = time;
}

std::optional<Micros> FrameLoop::NextWake() const {
    if (_frameRequested) return _time;
    for (const Registered& r : _updaters) {
        if (r.wantsFrame && r.wantsFrame()) return _time;
    }
    std::optional<Micros> wake = _wakeAt;
    for (const RoutineRunner* runner : _runners) {
        if (!runner) continue;
        const std::optional<Micros> due = runner->NextWake();
        if (due && (!wake || *due < *wake)) wake = due;
        // A time already reached cannot be beaten, so the remaining runners need not be asked.
        if (wake && *wake <= _time) return _time;
    }
    return wake;
}

int FrameLoop::AddUpdater(FramePhase phase, Updater updater, std::function<bool()> wantsFrame) {
    const int id = _nextId++;
    _updaters.push_back({id, phase, std::move(updater), std::move(wantsFrame)});
    return id;
}

void FrameLoop::RemoveUpdater(int id) {
    for (auto& r : _updaters) {
        if (r.id == id) {
            r.updater = nullptr;
            r.wantsFrame = nullptr;
        }
    }
}

void FrameLoop::AddRunner(RoutineRunner* runner) {
    _runners.push_back(runner);
}

// Leaves a null instead of erasing, since the stepping loop in RunFrame() may be at work and its
// indexes must not shift.
void FrameLoop::RemoveRunner(RoutineRunner* runner) {
    std::replace(_runners.begin(), _runners.end(), runner, static_cast<RoutineRunner*>(nullptr));
}

}  // namespace Platform
