#pragma once
// What the input system tells a widget about one pointer. Positions are in tree space
// (canvas units, origin at the lower-left corner, y up).
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event of this pointer
    // Wheel movement in canvas units; positive y = the wheel turned away from the user,
    // which shows what lies above.
    Vec2 scrollDelta;
};

}  // namespace Platform
