#include "platform/app/HostLoop.h"

#include <algorithm>

#include "platform/app/Scene.h"

namespace Platform {

HostLoop::HostLoop(Scene& scene, EventSource& events, const FrameClock& wall, int framesPerSecond)
    : _scene(scene), _events(events), _wall(wall), _pacer(framesPerSecond) {}

Micros HostLoop::TimeToNextFrame() const {
    const std::optional<Micros> wake = _scene.NextFrameTime();
    if (!wake) return -1;
    const Micros untilWake = std::max<Micros>(0, *wake - _scene.Clock().Read());
    return std::max(untilWake, _pacer.WaitBefore(_wall.Read()));
}

bool HostLoop::Step() {
    _events.WaitAndHandle(TimeToNextFrame());
    if (_scene.QuitRequested() || TimeToNextFrame() != 0) return false;
    // After a sleep the frame counts as the next of a steady run, not as one long frame.
    if (!_busy) _scene.Loop().ResumeAfterIdle(_pacer.FrameLength());
    _pacer.Start(_wall.Read());
    const bool ran = _scene.RunFrame();
    const std::optional<Micros> wake = _scene.NextFrameTime();
    _busy = wake && *wake <= _scene.Clock().Read();
    return ran;
}

}  // namespace Platform
