/*
 * Walks a tree depth first and hands each visible node to the painter, passing the multiplied
 * group alpha and the intersected clip down the recursion. Layout is resolved before the walk,
 * which then reads the nodes' rectangles.
 */
#include "platform/ui/DrawTree.h"

#include <algorithm>
#include <optional>

namespace Platform {

namespace {

struct Walk {
    Painter& painter;
    float canvasHeight;
};

// Turns y upside down: with a canvas height of 1920, a rectangle from y 100 to 150 gets the screen
// y 1770.
Rect ToScreen(const Rect& treeRect, float canvasHeight) {
    return {treeRect.x, canvasHeight - treeRect.YMax(), treeRect.width, treeRect.height};
}

void DrawNode(const Node& node, Walk& walk, float parentAlpha, const std::optional<Rect>& clip) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    float alpha = parentAlpha * node.GroupAlpha();
    if (alpha <= 0) return;
    DrawContext context{node.CanvasTransform(), alpha, walk.canvasHeight};
    walk.painter.BeginNode(node);
    node.Draw(walk.painter, context);
    if (node.ChildCount() == 0) return;
    std::optional<Rect> childClip = clip;
    if (node.ClipsChildren()) {
        Rect own = node.CanvasRect();
        childClip = clip ? clip->Intersect(own) : own;
        // Returns before the push, so each PushClip keeps its matching PopClip. The node itself is
        // already drawn, limited only by its ancestors' clips.
        if (childClip->width <= 0 || childClip->height <= 0) return;
        walk.painter.PushClip(ToScreen(*childClip, walk.canvasHeight));
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        DrawNode(*node.Child(i), walk, alpha, childClip);
    if (node.ClipsChildren()) walk.painter.PopClip();
}

}  // namespace

void DrawTree(const Node& root, Painter& painter, float canvasHeight) {
    root.ResolveLayout();
    Walk walk{painter, canvasHeight};
    DrawNode(root, walk, 1.0f, std::nullopt);
}

void DrawTree(const Node& root, Painter& painter) {
    const Node* top = &root;
    while (top->Parent()) top = top->Parent();
    DrawTree(root, painter, top->CanvasRect().YMax());
}

}  // namespace Platform
