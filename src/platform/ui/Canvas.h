#pragma once
// The root of a scene's UI: the reference canvas (1080 x 1920 canvas units, portrait) and its
// layers, drawn and hit in this order from the bottom:
//   Main        the screens
//   Transition  the full-screen transition effect
//   Popup       popups and toasts, above the transition (a popup may show while the screen
//               is covered)
//   Overlay     open drop-down lists, above everything
// Each layer covers the canvas.
#include <memory>
#include <string>

#include "platform/ui/Node.h"

namespace Platform {

class Canvas : public Node {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    explicit Canvas(Vec2 size = {ReferenceWidth, ReferenceHeight});
    Canvas(const Canvas&) = default;

    Node& MainLayer() const { return *_main; }
    Node& TransitionLayer() const { return *_transition; }
    Node& PopupLayer() const { return *_popup; }
    Node& OverlayLayer() const { return *_overlay; }

    // The frame's UI work: every active node's tick, then the frees of destroyed nodes, then
    // the layout of the whole tree, ready to draw.
    void Update(float deltaSeconds);

    // A node whose per-frame work goes on (a list gliding, a finger dragging) asks for the
    // next frame through its canvas (Node::RequestFrame); asked again in every tick.
    void RequestFrame() { _frameRequested = true; }
    bool FrameRequested() const { return _frameRequested; }

    // The canvas a node belongs to, or null for a node outside any canvas.
    static Canvas* Of(const Node& node);

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;

private:
    Node* _main = nullptr;
    Node* _transition = nullptr;
    Node* _popup = nullptr;
    Node* _overlay = nullptr;
    bool _frameRequested = false;
};

}  // namespace Platform
