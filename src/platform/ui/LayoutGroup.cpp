/*
 * Places a node's active children in a row or a column on every tick, or at once when Arrange is
 * called. The setters only store their value, so a change shows at the next arrangement. One pass
 * walks the children with a running cursor, writes anchors, size and position into each, and then
 * hands the final length to the group and its parent if those switches are on.
 */
#include "platform/ui/LayoutGroup.h"

namespace Platform {

void LayoutGroup::SetStackAxis(Axis axis) {
    _axis = axis;
}

void LayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
}

void LayoutGroup::SetPadding(Padding padding) {
    _padding = padding;
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    _alignment = alignment;
}

void LayoutGroup::SetFitContent(bool fit) {
    _fitContent = fit;
}

void LayoutGroup::SetFitParent(bool fit) {
    _fitParent = fit;
}

// Comes out negative for a child longer than the room: with room 100 and a centred child of 140 it
// is -20, so the child sticks out equally at both sides.
float LayoutGroup::CrossOffset(float room, float childLength) const {
    switch (_alignment) {
        case Alignment::Start:
            return 0;
        case Alignment::Center:
            return (room - childLength) * 0.5f;
        case Alignment::End:
            return room - childLength;
    }
    return 0;
}

float LayoutGroup::Arrange() {
    const bool vertical = _axis == Axis::Vertical;
    const Vec2 own = Size();
    const float room =
        vertical ? own.x - _padding.left - _padding.right : own.y - _padding.top - _padding.bottom;
    float cursor = vertical ? _padding.top : _padding.left;
    bool first = true;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        Node& child = *Child(i);
        if (!child.ActiveSelf()) continue;
        if (!first) cursor += _spacing;
        first = false;
        // Sizes are read before the child is re-anchored, so a child laid out to stretch keeps
        // the size it had; from then on its anchors meet at the group's top-left corner.
        const Vec2 size = child.Size();
        const Vec2 pivot = child.Pivot();
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
        if (vertical) {
            const float x = _padding.left + CrossOffset(room, size.x) + pivot.x * size.x;
            // Anchored y grows upward, hence the minus. With top padding 10, spacing 5 and heights
            // 40 and 60 at pivot y 0.5, the positions are -30 and -85.
            child.SetAnchoredPosition({x, -(cursor + (1 - pivot.y) * size.y)});
            cursor += size.y;
        } else {
            const float y = _padding.top + CrossOffset(room, size.y) + (1 - pivot.y) * size.y;
            child.SetAnchoredPosition({cursor + pivot.x * size.x, -y});
            cursor += size.x;
        }
    }
    const float length = cursor + (vertical ? _padding.bottom : _padding.right);
    if (_fitContent) vertical ? SetHeight(length) : SetWidth(length);
    if (_fitParent && Parent()) vertical ? Parent()->SetHeight(length) : Parent()->SetWidth(length);
    return length;
}

void LayoutGroup::OnTick(float) {
    Arrange();
}

std::unique_ptr<Node> LayoutGroup::CloneSelf() const {
    return std::make_unique<LayoutGroup>(*this);
}

}  // namespace Platform
