#pragma once
// What the UI tree needs from whoever draws it. DrawTree (DrawTree.h) walks the tree and calls
// a Painter; the SDL implementation lives with the drawing facility, tests record the calls.
//
// Painter coordinates are screen space: canvas units (the 1080 x 1920 reference canvas),
// origin at the top-left corner, y growing down, as the window shows the canvas. The tree
// itself works y-up; DrawTree does the flip so that a painter maps straight onto SDL.
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Surface.h"

namespace Platform {

// A rectangle to fill, in screen space, before rotation, turned by angle degrees clockwise
// (SDL's sense) about its centre.
struct Quad {
    Rect rect;
    float angle = 0;
};

class Node;

class Painter {
public:
    virtual ~Painter() = default;

    // DrawTree says which node draws next, so a recording painter can tell whose drawing it
    // keeps (DrawList); a plain painter ignores it.
    virtual void BeginNode(const Node&) {}

    // A plain rectangle of one colour (alpha already includes every fading parent).
    virtual void FillRect(const Quad& quad, Color color) = 0;

    // The source area of a surface stretched over the quad, its pixels multiplied by tint.
    // Sprites, raw textures and rendered texts all come through here; a painter may cache
    // one texture per surface, since a surface's pixels do not change once it is shown.
    virtual void DrawSurface(const SurfacePtr& surface, const PixelRect& source, const Quad& quad,
                             Color tint) = 0;

    // Restricts drawing to a screen rectangle until the matching PopClip. The rectangle is
    // already intersected with the enclosing clip; PopClip restores the enclosing one.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // Target pixels per canvas unit: the scale texts are rendered at.
    virtual float PixelsPerUnit() const { return 1.0f; }
};

}  // namespace Platform
