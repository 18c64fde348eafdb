#pragma once
// Where a window's loop gets the system's events: it waits here while no frame is due, so
// a game that stands still sleeps until the player does something or a timer falls due.
#include "platform/core/FrameClock.h"

namespace Platform {

class EventSource {
public:
    virtual ~EventSource() = default;

    // Handles every event that is waiting, first waiting up to `timeout` for one to come
    // when none is (0: only what is there; negative: as long as it takes). Returns whether
    // any came.
    virtual bool WaitAndHandle(Micros timeout) = 0;
};

}  // namespace Platform
