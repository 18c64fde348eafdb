#pragma once
// Draws a canvas tree into a painter's target frame after frame, redrawing only where the
// picture changed since the frame before: each frame's drawing is recorded (DrawList),
// compared with the last one, and replayed inside the changed parts alone, each cleared to
// the background first. The target must keep its pixels between frames (a window surface,
// an off-screen surface).
#include "platform/core/Color.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/SdlPainter.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Node.h"

namespace Platform {

class IncrementalDrawer {
public:
    IncrementalDrawer(SdlPainter& painter, Color background)
        : _painter(painter), _background(background) {}

    // The next frame draws everything: the target is new, resized, or was drawn over.
    void Invalidate() { _whole = true; }

    // Records the tree, redraws what changed and flushes the renderer. Returns the target
    // pixels redrawn; empty when the frame looks as the last one did.
    const DirtyRegion& Draw(const Node& root);
    // What the last Draw redrew; empty before the first.
    const DirtyRegion& Redrawn() const { return _region; }

    // The last frame's drawing.
    const DrawList& Drawn() const { return _lists[_current]; }

private:
    SdlPainter& _painter;
    Color _background;
    DrawList _lists[2];
    int _current = 0;
    bool _whole = true;
    DirtyRegion _region;
};

}  // namespace Platform
