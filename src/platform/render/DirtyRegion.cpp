#include "platform/render/DirtyRegion.h"

#include <algorithm>

namespace Platform {
namespace {

// Two passes over an area this small cost more than one pass over the pixels between them.
constexpr std::int64_t MergeSlack = 64 * 64;

std::int64_t AreaOf(const PixelRect& r) {
    return static_cast<std::int64_t>(r.width) * r.height;
}

PixelRect Around(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

}  // namespace

void DirtyRegion::Add(const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    PixelRect added = rect;
    // A merge may bring the grown rectangle close to others: go on until none is.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = _rects.begin(); it != _rects.end(); ++it) {
            const PixelRect around = Around(*it, added);
            if (AreaOf(around) <= AreaOf(*it) + AreaOf(added) + MergeSlack) {
                added = around;
                _rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    _rects.push_back(added);
    if (_rects.size() > MaxRects) {
        PixelRect all = _rects.front();
        for (const PixelRect& r : _rects) all = Around(all, r);
        _rects.assign(1, all);
    }
}

std::int64_t DirtyRegion::Area() const {
    std::int64_t area = 0;
    for (const PixelRect& r : _rects) area += AreaOf(r);
    return area;
}

}  // namespace Platform
