#pragma once
// The parts of a target to redraw in a frame, as a few rectangles of target pixels. Each
// change is added as it is found; rectangles that overlap or lie close are merged, so that
// a frame of many small changes still redraws in few passes, and a frame that changed
// almost everywhere redraws once.
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

namespace Platform {

class DirtyRegion {
public:
    // Rectangles beyond this many are merged into one around them all.
    static constexpr std::size_t MaxRects = 16;

    void Add(const PixelRect& rect);
    void Clear() { _rects.clear(); }
    bool Empty() const { return _rects.empty(); }
    const std::vector<PixelRect>& Rects() const { return _rects; }
    // Pixels covered, overlaps counted twice.
    std::int64_t Area() const;

private:
    std::vector<PixelRect> _rects;
};

}  // namespace Platform
