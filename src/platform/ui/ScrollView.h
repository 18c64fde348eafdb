#pragma once
// A scroll view: its own rectangle is the viewport, which clips; Content() is the child that
// moves. Dragging moves the content, letting go keeps it gliding (inertia) and a content
// pulled past an end springs back (elastic ends). The wheel scrolls the view under the
// pointer.
//
// The content's default layout suits a vertical list: anchored to the viewport's top, as
// wide as the viewport, its pivot at its top edge; the screen sets its height. Its anchored
// y is then how far it is scrolled down.
#include <memory>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/Node.h"

namespace Platform {

class ScrollView : public Node {
public:
    explicit ScrollView(std::string name = "ScrollView");
    ScrollView(const ScrollView&) = default;

    Node* Content() const { return _content; }

    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }

    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
    // bottom. Content shorter than the viewport reads 1 at rest.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const;  // 0 at the left end, 1 at the right
    void SetHorizontalNormalizedPosition(float position);

    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);

    // Content and viewport, in the viewport's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    // Fraction of the speed left after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // With elastic ends off, the content stops hard at its ends.
    bool Elastic() const { return _elastic; }
    void SetElastic(bool on) { _elastic = on; }
    // Roughly how long the spring takes to bring an end back, in seconds.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    // Multiplies the wheel's movement.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // Raised with the normalized position (x, y) whenever the content moves.
    Event<Vec2> onValueChanged;

    bool IsHitTarget() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnInitializeDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;
    void OnTick(float deltaSeconds) override;
    void OnActiveInHierarchyChanged(bool active) override;
    // The content moved (by a drag, a glide, the wheel or a setter).
    virtual void OnContentMoved();

    // How far the content at a position must move to be back inside its ends, per axis
    // (0 inside; positive = up or right).
    Vec2 ReturnOffset(Vec2 contentPosition) const;

private:
    void MoveContent(Vec2 position);
    Rect ContentBoundsAt(Vec2 position) const;
    Vec2 PointerInView(const PointerEvent& event) const;
    // Along one axis (0 across, 1 up): 0 with the view at the content's low end, 1 at its
    // high end.
    float NormalizedPosition(int axis, float whenItFits) const;
    void SetNormalizedPosition(int axis, float position);
    float Glide(int axis, float position, float offset, float deltaSeconds);

    Node* _content = nullptr;
    bool _vertical = true;
    bool _horizontal = false;
    bool _inertia = true;
    bool _elastic = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    float _scrollSensitivity = 1;

    bool _dragging = false;
    Vec2 _velocity;
    Vec2 _dragStartPointer;
    Vec2 _dragStartContent;
    Vec2 _previousPosition;
};

}  // namespace Platform
