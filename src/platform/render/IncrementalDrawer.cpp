/*
 * Keeps two recordings and swaps their roles each frame, so the new drawing can be compared with
 * the one before. The differences become pixel rectangles in the region, and the new recording is
 * replayed once for each of them under its own clip.
 */
#include "platform/render/IncrementalDrawer.h"

#include <algorithm>

namespace Platform {
namespace {

// A picture put on whole pixels may reach a pixel past its bounds' outward rounding.
PixelRect Grown(const PixelRect& r, const PixelRect& bounds) {
    constexpr int margin = 2;
    const int x0 = std::max(r.x - margin, bounds.x);
    const int y0 = std::max(r.y - margin, bounds.y);
    const int x1 = std::min(r.XMax() + margin, bounds.XMax());
    const int y1 = std::min(r.YMax() + margin, bounds.YMax());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

const DirtyRegion& IncrementalDrawer::Draw(const Node& root) {
    const DrawList& before = _lists[_current];
    DrawList& now = _lists[1 - _current];
    now.Record(root, _painter.Scale());
    _region.Clear();
    const PixelRect bounds = _painter.Bounds();
    if (_whole) {
        _region.Add(bounds);
    } else {
        for (const Rect& change : now.ChangesSince(before))
            _region.Add(Grown(_painter.ToPixels(change), bounds));
    }
    // The new recording becomes the current one even if nothing is redrawn; now still refers to it
    // after the swap.
    _current = 1 - _current;
    _whole = false;
    if (_region.Empty()) return _region;
    // This must come before the loop, because BeginFrame lifts any region.
    _painter.BeginFrame();
    for (const PixelRect& part : _region.Rects()) {
        _painter.SetRegion(part);
        _painter.Clear(_background);
        now.Replay(_painter, _painter.ToCanvas(part));
    }
    _painter.SetRegion(std::nullopt);
    _painter.Flush();
    return _region;
}

}  // namespace Platform
