#pragma once
// Draws a tree in tree order: a node before its children, a later sibling above an earlier
// one. Inactive nodes, and nodes whose fading parents bring them to alpha 0, are skipped
// with everything below them.
#include "platform/ui/Node.h"
#include "platform/ui/Painter.h"

namespace Platform {

// Screen space is flipped at the top of the root's rectangle (the canvas height for a
// Canvas).
void DrawTree(const Node& root, Painter& painter);
void DrawTree(const Node& root, Painter& painter, float canvasHeight);

}  // namespace Platform
