#pragma once
// Stacks its active children one after another, top to bottom or left to right, with a
// padding inside its edges and a spacing between them, so a list whose entries come and go
// (tiles of a downloaded catalogue) needs no positions in its layout data. Each child keeps
// its own size and pivot; the group places it from its own top-left corner and, across the
// stacking direction, at the start, the centre or the end of the room the padding leaves.
//
// With fitContent the group takes the length its children need along the stacking direction;
// with fitParent its parent takes it too (a scroll view's content, which scrolls as far as
// the stack reaches). The stack is arranged once a frame and whenever Arrange() is called.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Platform {

class LayoutGroup : public Node {
public:
    enum class Axis { Vertical, Horizontal };
    enum class Alignment { Start, Center, End };
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    explicit LayoutGroup(std::string name = "LayoutGroup") : Node(std::move(name)) {}
    LayoutGroup(const LayoutGroup&) = default;

    Axis StackAxis() const { return _axis; }
    void SetStackAxis(Axis axis);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    const Padding& Paddings() const { return _padding; }
    void SetPadding(Padding padding);
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment);
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit);
    bool FitParent() const { return _fitParent; }
    void SetFitParent(bool fit);

    // Places every active child now and returns the stack's length along its axis, paddings
    // included.
    float Arrange();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnTick(float deltaSeconds) override;

private:
    Axis _axis = Axis::Vertical;
    Alignment _alignment = Alignment::Center;
    Padding _padding;
    float _spacing = 0;
    bool _fitContent = false;
    bool _fitParent = false;

    float CrossOffset(float room, float childLength) const;
};

}  // namespace Platform
