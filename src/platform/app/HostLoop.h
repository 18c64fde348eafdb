#pragma once
// The frame loop of a window, apart from its drawing: runs a frame when one is due and
// otherwise sleeps in the event source. A frame is due at once (held to the frame rate)
// while anything moves, at the next timer of the scene when only timers wait, and only on
// an event while nothing waits at all; no frame runs while the scene is paused.
#include "platform/app/EventSource.h"
#include "platform/app/FramePacer.h"
#include "platform/core/FrameClock.h"

namespace Platform {

class Scene;

class HostLoop {
public:
    // `wall` paces the frames; the scene's own clock tells how far its timers are.
    HostLoop(Scene& scene, EventSource& events, const FrameClock& wall, int framesPerSecond = 60);

    // Waits for the next frame that is due or for events, handles the events, and runs the
    // frame when it is due by then. Returns whether a frame ran.
    bool Step();

    // How long from now until the next frame is due: 0 at once, negative for no frame until
    // an event asks for one.
    Micros TimeToNextFrame() const;

private:
    Scene& _scene;
    EventSource& _events;
    const FrameClock& _wall;
    FramePacer _pacer;
    // Whether the last frame left work that wants the next one at once; the first frame
    // counts as one after a sleep, so the time the program took to start is no frame.
    bool _busy = false;
};

}  // namespace Platform
