#pragma once
// The plain value types of positions and areas, shared by every facility: points,
// rectangles in canvas units, rectangles in whole pixels, and the 2D affine transform that
// carries a node's local space into canvas space. Nothing here knows SDL; the code that talks
// to SDL converts at its edge (platform/core/SdlConvert.h).
#include <cmath>

namespace Platform {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Component-wise product, for sizes times normalised anchors.
    Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned rectangle; (x, y) is its corner of least coordinates: the lower-left one in
// the tree's y-up space, the top-left one in screen space (y down) and in a text's box.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    Rect Intersect(const Rect& o) const;
};

// An area in whole pixels, (x, y) its top-left pixel: the part of a surface that is a
// sprite, a window's viewport, a region of a rendered frame.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
    int XMax() const { return x + width; }
    int YMax() const { return y + height; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Rotation counter-clockwise by degrees (y up), then scale.
    static Affine TranslateRotateScale(Vec2 t, float degrees, Vec2 scale);
    Affine operator*(const Affine& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse, or nullopt-like failure reported through ok when the transform is flat
    // (a scale of 0 collapses a node, which then can be neither seen nor hit).
    Affine Inverse(bool& ok) const;
    // Counter-clockwise angle of the x axis, in degrees.
    float RotationDegrees() const;
    Vec2 AxisScale() const { return {Vec2{a, b}.Length(), Vec2{c, d}.Length()}; }
};

}  // namespace Platform
