/*
 * Builds the root node with its four layers as child nodes, keeps the layer pointers right when
 * the canvas is cloned, and finds a node's canvas by climbing its parents.
 */
#include "platform/ui/Canvas.h"

namespace Platform {

namespace {

Node* AddLayer(Node& canvas, const char* name) {
    Node* layer = canvas.Add<Node>(name);
    layer->FillParent();
    return layer;
}

}  // namespace

Canvas::Canvas(Vec2 size) : Node("Canvas") {
    SetAnchors({0, 0}, {0, 0});
    SetPivot({0, 0});
    SetSizeDelta(size);
    _main = AddLayer(*this, "Main");
    _transition = AddLayer(*this, "Transition");
    _popup = AddLayer(*this, "Popup");
    _overlay = AddLayer(*this, "Overlay");
}

std::unique_ptr<Node> Canvas::CloneSelf() const {
    return std::make_unique<Canvas>(*this);
}

// The defaulted copy constructor copies the layer pointers as they are, so until this remap the
// clone points at the source's layers.
void Canvas::OnCloned(const CloneMap& map) {
    Node::OnCloned(map);
    _main = map.Remap(_main);
    _transition = map.Remap(_transition);
    _popup = map.Remap(_popup);
    _overlay = map.Remap(_overlay);
}

void Canvas::Update(float deltaSeconds) {
    // Cleared before the ticks, so a request made in the last frame does not keep frames coming.
    _frameRequested = false;
    TickTree(deltaSeconds);
    CollectDestroyed();
    ResolveLayout();
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = dynamic_cast<const Canvas*>(n)) return const_cast<Canvas*>(canvas);
    return nullptr;
}

}  // namespace Platform
