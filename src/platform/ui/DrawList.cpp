/*
 * Records the painter calls of a tree as commands, compares two recordings, and replays the
 * commands near a region. Record runs DrawTree with this list as the painter: BeginNode and
 * PushClip set the current node and clip, and Add stamps them on each command and groups the
 * commands into spans by node. ChangesSince matches the spans of two lists by node address,
 * compares their commands, then looks for a changed order among the equal ones. Nodes serve there
 * as keys only and are not dereferenced.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/ui/DrawTree.h"

namespace Platform {
namespace {

// The screen bounds of a quad turned by its angle about its centre.
Rect QuadBounds(const Quad& quad) {
    if (quad.angle == 0) return quad.rect;
    const Vec2 centre = quad.rect.Center();
    const float radians = quad.angle * static_cast<float>(M_PI) / 180.0f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // The box around a turned quad: 100 x 40 at 90 degrees has c near 0 and s = 1, so the halves
    // are 20 and 50 and the bounds 40 x 100 about the same centre.
    const float halfWidth = 0.5f * (quad.rect.width * c + quad.rect.height * s);
    const float halfHeight = 0.5f * (quad.rect.width * s + quad.rect.height * c);
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

bool IsEmpty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Edges count: two rectangles that share only a border touch.
bool Touches(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}

Rect Union(const Rect& a, const Rect& b) {
    // An empty side is ignored, not merged, so its position cannot stretch the result.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

// Positions (into `sequence`) of a longest increasing run of values: the spans that kept
// their order; every other one was drawn in another place among them.
std::vector<bool> KeptOrder(const std::vector<std::uint32_t>& sequence) {
    // For {0, 3, 1, 2} the tails end as the positions of 0, 1 and 2, the 1 having replaced the 3.
    // Walking back from the last tail marks positions 3, 2 and 0, so only position 1, the value 3,
    // counts as moved.
    std::vector<std::size_t> tails;  // index into sequence of the smallest tail per length
    std::vector<std::ptrdiff_t> previous(sequence.size(), -1);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                   [&](std::size_t t, std::uint32_t v) { return sequence[t] < v; });
        // Links to the element that ends the run one shorter; tails alone cannot give the run
        // back, since later elements overwrite its entries.
        if (at != tails.begin()) previous[i] = static_cast<std::ptrdiff_t>(*(at - 1));
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(sequence.size(), false);
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0;
         i = previous[static_cast<std::size_t>(i)]) {
        kept[static_cast<std::size_t>(i)] = true;
    }
    return kept;
}

}  // namespace

// A clip left over in an unclipped command is ignored. Bounds need no test of their own, as Add
// derives them from the quad and the clip.
bool DrawCommand::SameAs(const DrawCommand& other) const {
    return kind == other.kind && quad.rect == other.quad.rect && quad.angle == other.quad.angle &&
           color == other.color && surface == other.surface && source == other.source &&
           clipped == other.clipped && (!clipped || clip == other.clip);
}

void DrawList::Record(const Node& root, float pixelsPerUnit) {
    _commands.clear();
    _spans.clear();
    _clips.clear();
    _node = nullptr;
    // Set before the walk, so a node that asks for PixelsPerUnit while it draws gets this
    // recording's scale.
    _pixelsPerUnit = pixelsPerUnit;
    DrawTree(root, *this);
    _node = nullptr;
}

void DrawList::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void DrawList::FillRect(const Quad& quad, Color color) {
    // A call that would paint nothing leaves no command, so a change between two invisible states
    // is not reported as a change on screen.
    if (color.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.quad = quad;
    command.color = color;
    Add(std::move(command));
}

void DrawList::DrawSurface(const SurfacePtr& surface, const PixelRect& source, const Quad& quad,
                           Color tint) {
    if (!surface || tint.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Surface;
    command.quad = quad;
    command.color = tint;
    command.surface = surface;
    command.source = source;
    Add(std::move(command));
}

void DrawList::Add(DrawCommand command) {
    command.bounds = QuadBounds(command.quad);
    if (!_clips.empty()) {
        command.clipped = true;
        // The innermost clip is enough: DrawTree intersects each clip with those around it before
        // pushing it.
        command.clip = _clips.back();
        command.bounds = command.bounds.Intersect(command.clip);
    }
    // Clipped away: it draws nothing, so it is nothing to compare either.
    if (IsEmpty(command.bounds)) return;
    // Opened before the command is pushed, so that first is the index the command will get. A node
    // with no visible command gets no span, and ChangesSince then treats it as absent.
    if (_spans.empty() || _spans.back().node != _node) {
        _spans.push_back({_node, static_cast<std::uint32_t>(_commands.size()), 0, {}});
    }
    Span& span = _spans.back();
    span.bounds = Union(span.bounds, command.bounds);
    ++span.count;
    _commands.push_back(std::move(command));
}

bool DrawList::SameSpan(const Span& mine, const DrawList& other, const Span& theirs) const {
    // Equal counts also keep the index below inside the other list's span.
    if (mine.count != theirs.count) return false;
    for (std::uint32_t i = 0; i < mine.count; ++i) {
        if (!_commands[mine.first + i].SameAs(other._commands[theirs.first + i])) return false;
    }
    return true;
}

std::vector<Rect> DrawList::ChangesSince(const DrawList& before) const {
    std::vector<Rect> changes;
    std::unordered_map<const Node*, std::uint32_t> earlier;
    earlier.reserve(before._spans.size());
    // If a new node has taken the address of a freed one, the two are paired here, but their
    // commands are still compared, so the result describes the screen correctly.
    for (std::uint32_t i = 0; i < before._spans.size(); ++i) earlier[before._spans[i].node] = i;
    std::vector<bool> seen(before._spans.size(), false);
    // The unchanged spans, by their place in the earlier frame, in this frame's order.
    std::vector<std::uint32_t> order;
    // Runs parallel to order: entry i of both describes the same span, which lets the result of
    // KeptOrder index it below.
    std::vector<const Span*> unchanged;
    for (const Span& span : _spans) {
        const auto found = earlier.find(span.node);
        if (found == earlier.end() || seen[found->second]) {
            changes.push_back(span.bounds);
            continue;
        }
        seen[found->second] = true;
        const Span& old = before._spans[found->second];
        if (SameSpan(span, before, old)) {
            order.push_back(found->second);
            unchanged.push_back(&span);
            continue;
        }
        // The old place must be repainted to remove what was there, the new one to show what is
        // there now. One rectangle does for both when the bounds are equal, as after a
        // recolouring.
        changes.push_back(old.bounds);
        if (!(span.bounds == old.bounds)) changes.push_back(span.bounds);
    }
    // Earlier spans that found no partner: their nodes are gone or draw nothing now, so what they
    // covered must be repainted.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) changes.push_back(before._spans[i].bounds);
    }
    // Nodes A, B, C now drawn as C, A, B give the order {2, 0, 1}; A and B are kept and only C's
    // bounds are added. Of two spans that swapped their order at least one is not kept, so each
    // overlap that may look different is covered.
    const std::vector<bool> kept = KeptOrder(order);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) changes.push_back(unchanged[i]->bounds);
    }
    return changes;
}

void DrawList::Replay(Painter& painter, const Rect& region) const {
    // A painter puts a picture on whole pixels, which may reach a pixel past its bounds:
    // whatever comes that near the region is drawn too (the region's clip cuts it).
    constexpr float reach = 4.0f;
    const Rect near{region.x - reach, region.y - reach, region.width + 2 * reach,
                    region.height + 2 * reach};
    bool clipped = false;
    Rect clip;
    for (const DrawCommand& command : _commands) {
        if (!Touches(command.bounds, near)) continue;
        // Neighbouring commands under an equal clip share one push. The old clip is popped before
        // the new one is pushed, so at most one is open at a time; the recorded clip already
        // includes the outer ones.
        if (command.clipped != clipped || (clipped && !(command.clip == clip))) {
            if (clipped) painter.PopClip();
            if (command.clipped) painter.PushClip(command.clip);
            clipped = command.clipped;
            clip = command.clip;
        }
        if (command.kind == DrawCommand::Kind::Fill) {
            painter.FillRect(command.quad, command.color);
        } else {
            painter.DrawSurface(command.surface, command.source, command.quad, command.color);
        }
    }
    // Closes the last clip, leaving the painter's clip stack as it was found.
    if (clipped) painter.PopClip();
}

void DrawList::ReplayAll(Painter& painter) const {
    Replay(painter, {-1e9f, -1e9f, 2e9f, 2e9f});
}

}  // namespace Platform
