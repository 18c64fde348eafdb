/*
 * Implements rectangle intersection and the building, combining and inverting of 2D affine
 * transforms, whose columns (a, b) and (c, d) are the images of the x and y axes.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <numbers>

namespace Platform {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Rect Rect::Intersect(const Rect& o) const {
    float left = std::max(x, o.x);
    float bottom = std::max(y, o.y);
    float right = std::min(XMax(), o.XMax());
    float top = std::min(YMax(), o.YMax());
    // Rectangles apart get size 0 rather than a negative one: x spans 0 to 2 and 5 to 8 give left
    // 5, right 2, width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

Affine Affine::TranslateRotateScale(Vec2 t, float degrees, Vec2 scale) {
    float cosine = 1;
    float sine = 0;
    if (degrees != 0) {
        cosine = std::cos(degrees * DegreesToRadians);
        sine = std::sin(degrees * DegreesToRadians);
    }
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, t.x, t.y};
}

// The right operand applies first, so a parent's transform stands left of its child's.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse(bool& ok) const {
    float det = a * d - b * c;
    ok = std::abs(det) > 1e-12f;
    // On failure the result is the identity, so callers must check ok.
    if (!ok) return {};
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Chosen so that (tx, ty) maps back to the origin: scale 2 with tx 10 gives r.a = 0.5 and r.tx
    // = -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine::RotationDegrees() const {
    if (b == 0 && a >= 0) return 0;
    return std::atan2(b, a) / DegreesToRadians;
}

}  // namespace Platform
