/*
 * Moves a content node inside a clipping view. Drags, the wheel and the setters place it at once,
 * while the tick lets it glide on with the stored velocity or springs it back from beyond an end.
 * ReturnOffset tells how far a position lies past the ends, and drag, wheel and tick correct their
 * positions with it; the setters do not. All of them finish in MoveContent, which holds locked
 * axes still, runs the subclass hook and raises the change event. OnBeginDrag has to come before
 * OnDrag, which works from the start points stored there.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag past an end shows: less and less of the pull, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    // Without a view size there is nothing to scale the pull by, and the division below would
    // fail.
    if (viewSize <= 0) return 0;
    // In a view of 1000, a pull of 100 gives (1 - 1 / 1.055) * 1000, about 52; a longer pull nears
    // 1000 but does not reach it.
    float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return std::copysign(magnitude, overStretching);
}

// A critically damped spring towards target (smoothTime ~ the time to get there).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), which keeps the spring stable on long frames. With smoothTime 0.1 and
    // a frame of 1/60 s, x is 0.33 and decay 0.72, so content at rest 100 away from its target is
    // about 95.6 away after the first step.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Distances up to this count as none, so rounding errors neither keep the spring running nor pass
// for a scrollable range.
constexpr float Settled = 0.01f;

}  // namespace

ScrollView::ScrollView(std::string name) : Node(std::move(name)) {
    SetClipsChildren(true);
    SetSizeDelta({1080, 1000});
    _content = Add<Node>("Content");
    _content->AnchorTopRow(0, 0);
}

std::unique_ptr<Node> ScrollView::CloneSelf() const {
    return std::make_unique<ScrollView>(*this);
}

// The copied pointer still names the original's content until it is remapped. A drag or glide in
// progress stays with the original.
void ScrollView::OnCloned(const CloneMap& map) {
    Node::OnCloned(map);
    _content = map.Remap(_content);
    _dragging = false;
    _velocity = {};
}

Rect ScrollView::ViewBounds() const {
    return LocalRect();
}

// Carries two opposite corners through canvas space into the view's space; min and abs put them
// back in order if the transform flips an axis. When the view's transform has no inverse, the
// content's own local rectangle is returned.
Rect ScrollView::ContentBounds() const {
    bool ok = false;
    Affine toView = CanvasTransform().Inverse(ok) * _content->CanvasTransform();
    Rect r = _content->LocalRect();
    if (!ok) return r;
    Vec2 a = toView.Apply(r.Min());
    Vec2 b = toView.Apply(r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Works out the bounds for a position without moving the content, by shifting the current bounds
// by the difference in anchored position.
Rect ScrollView::ContentBoundsAt(Vec2 position) const {
    Rect r = ContentBounds();
    Vec2 shift = position - _content->AnchoredPosition();
    r.x += shift.x;
    r.y += shift.y;
    // Content smaller than the view rests against the end its pivot names.
    Rect view = ViewBounds();
    Vec2 pivot = _content->Pivot();
    if (r.width < view.width) {
        float excess = view.width - r.width;
        r.x -= excess * pivot.x;
        r.width = view.width;
    }
    // With a view of 1000, content of 400 and the pivot at the top (1), y drops by 600 and the
    // height becomes 1000: the top edge stays put and the spare room lies below.
    if (r.height < view.height) {
        float excess = view.height - r.height;
        r.y -= excess * pivot.y;
        r.height = view.height;
    }
    return r;
}

// ContentBoundsAt makes the content at least as large as the view, so there can be a gap at one
// end of an axis only, and the order of the two checks does not matter. A locked axis gets no
// offset.
Vec2 ScrollView::ReturnOffset(Vec2 position) const {
    Rect view = ViewBounds();
    Rect content = ContentBoundsAt(position);
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        float viewMin = Axis(view.Min(), axis);
        float viewMax = Axis(view.Max(), axis);
        float contentMin = Axis(content.Min(), axis);
        float contentMax = Axis(content.Max(), axis);
        if (contentMin > viewMin + Settled)
            Axis(offset, axis) = viewMin - contentMin;
        else if (contentMax < viewMax - Settled)
            Axis(offset, axis) = viewMax - contentMax;
    }
    return offset;
}

Vec2 ScrollView::ContentPosition() const {
    return _content->AnchoredPosition();
}

void ScrollView::SetContentPosition(Vec2 position) {
    MoveContent(position);
}

// An unchanged position returns early, so neither the hook nor the event runs for it. The hook
// comes before the event, so listeners find a subclass already up to date.
void ScrollView::MoveContent(Vec2 position) {
    if (!_horizontal) position.x = _content->AnchoredPosition().x;
    if (!_vertical) position.y = _content->AnchoredPosition().y;
    if (position == _content->AnchoredPosition()) return;
    _content->SetAnchoredPosition(position);
    OnContentMoved();
    onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollView::OnContentMoved() {}

float ScrollView::NormalizedPosition(int axis, float whenItFits) const {
    Rect view = ViewBounds();
    Rect content = ContentBoundsAt(_content->AnchoredPosition());
    float range = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    // Content that fits has no range to divide by, so the caller's resting value is used.
    if (range <= Settled) return whenItFits;
    return (Axis(view.Min(), axis) - Axis(content.Min(), axis)) / range;
}

// Places the content's low edge position * range below the view's: with content of 3000 in a view
// of 1000 the range is 2000, and 0.25 puts it 500 below. The position is not clamped here. The
// velocity on this axis is cleared so that a running glide does not carry the content away again.
void ScrollView::SetNormalizedPosition(int axis, float position) {
    Rect view = ViewBounds();
    Rect content = ContentBoundsAt(_content->AnchoredPosition());
    float range = std::max(0.0f, Axis(content.Size(), axis) - Axis(view.Size(), axis));
    Vec2 pos = _content->AnchoredPosition();
    Axis(pos, axis) += (Axis(view.Min(), axis) - position * range) - Axis(content.Min(), axis);
    Axis(_velocity, axis) = 0;
    MoveContent(pos);
}

// Content that fits the view reads as scrolled to its top, and to its left.
float ScrollView::VerticalNormalizedPosition() const {
    return NormalizedPosition(1, 1);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition(1, position);
}

float ScrollView::HorizontalNormalizedPosition() const {
    return NormalizedPosition(0, 0);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition(0, position);
}

Vec2 ScrollView::PointerInView(const PointerEvent& event) const {
    Vec2 local = event.position;
    CanvasToLocal(event.position, local);
    return local;
}

void ScrollView::OnInitializeDrag(const PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    _dragging = true;
    _velocity = {};
    // From where the finger went down, so the content stays under it past the threshold.
    PointerEvent atPress = event;
    atPress.position = event.pressPosition;
    _dragStartPointer = PointerInView(atPress);
    _dragStartContent = _content->AnchoredPosition();
    // Starts the speed measurement at the current position, so that movement from before the drag
    // does not count as finger speed.
    _previousPosition = _dragStartContent;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    // Computed from the press point on each event rather than added up, so the correction at an
    // end does not build up and dragging back retraces the same path.
    Vec2 position = _dragStartContent + (PointerInView(event) - _dragStartPointer);
    Vec2 offset = ReturnOffset(position);
    position = position + offset;
    if (_elastic) {
        Rect view = ViewBounds();
        // The position is exactly at the end by now; this lets it out again by the reduced pull.
        // For an offset of -100 in a view of 1000 the content shows about 52 past the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    Vec2 delta = event.scrollDelta * _scrollSensitivity;
    Vec2 position = _content->AnchoredPosition();
    position.x -= delta.x;
    position.y -= delta.y;
    // The wheel stops at the ends even when they are elastic.
    position = position + ReturnOffset(position);
    _velocity = {};
    MoveContent(position);
}

float ScrollView::Glide(int axis, float position, float offset, float deltaSeconds) {
    float& velocity = Axis(_velocity, axis);
    if (_elastic && offset != 0) {
        float target = position + offset;
        // The spring takes over the glide's velocity, so a fling can run past the end before it
        // turns back.
        float next = SmoothDamp(position, target, velocity, _elasticity, deltaSeconds);
        if (std::abs(next - target) < Settled) {
            velocity = 0;
            return target;
        }
        return next;
    }
    if (!_inertia) {
        velocity = 0;
        return position;
    }
    // The power makes the slowdown independent of the frame rate: at a rate of 0.135, a speed of
    // 1000 is about 367 after half a second, however many frames that took.
    velocity *= std::pow(_decelerationRate, deltaSeconds);
    // The decay alone would not reach zero, and OnTick goes on requesting frames until the
    // velocity does.
    if (std::abs(velocity) < 1) velocity = 0;
    return position + velocity * deltaSeconds;
}

void ScrollView::OnTick(float deltaSeconds) {
    if (deltaSeconds <= 0) return;
    Vec2 position = _content->AnchoredPosition();
    if (_dragging) {
        // The finger's speed is measured frame by frame, also while it holds still.
        RequestFrame();
        if (_inertia) {
            Vec2 measured = (position - _previousPosition) * (1 / deltaSeconds);
            // At 60 frames a second each frame moves the velocity a sixth of the way to the
            // measured speed, which smooths out jitter; frames of 0.1 s or longer take the
            // measured speed whole.
            float blend = std::min(1.0f, deltaSeconds * 10);
            _velocity = _velocity + (measured - _velocity) * blend;
        }
        _previousPosition = position;
        return;
    }
    Vec2 offset = ReturnOffset(position);
    // At rest no further frame is requested.
    if (offset == Vec2{} && _velocity == Vec2{}) return;
    Vec2 next = position;
    if (_horizontal) next.x = Glide(0, position.x, offset.x, deltaSeconds);
    if (_vertical) next.y = Glide(1, position.y, offset.y, deltaSeconds);
    if (!_elastic) {
        // A hard end stops the glide.
        Vec2 clamp = ReturnOffset(next);
        if (clamp.x != 0) _velocity.x = 0;
        if (clamp.y != 0) _velocity.y = 0;
        next = next + clamp;
    }
    MoveContent(next);
    _previousPosition = next;
    RequestFrame();
}

// Hiding the view may cut a drag short; with _dragging left set, OnTick would stay in its drag
// branch and not glide or spring back.
void ScrollView::OnActiveInHierarchyChanged(bool active) {
    if (!active) {
        _dragging = false;
        _velocity = {};
    }
}

}  // namespace Platform
