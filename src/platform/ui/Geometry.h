#pragma once
// Plain value types of the UI tree: points, rectangles, colours and the 2D affine transform
// that carries a node's local space into canvas space.
#include <SDL.h>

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

// An axis-aligned rectangle; (x, y) is its lower-left corner in a y-up space.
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

// RGBA with components from 0 to 1, so colour tweens interpolate without rounding.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    SDL_Color ToSDL() const;
    static Color FromBytes(int r, int g, int b, int a = 255);
    static Color White() { return {1, 1, 1, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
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
