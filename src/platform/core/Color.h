#pragma once
// Colours, shared by every facility. What the game colours (widgets, texts, fades) is a
// Color with float channels from 0 to 1, so colour tweens interpolate without rounding; what
// a rendered frame holds is a Pixel of bytes. Nothing here knows SDL; the code that talks to
// SDL converts at its edge (platform/core/SdlConvert.h).
#include <cstdint>

namespace Platform {

struct Pixel;

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Each channel clamped to 0..1 and rounded to the nearest byte.
    Pixel ToPixel() const;
    static Color FromBytes(int r, int g, int b, int a = 255);
    static Color FromPixel(const Pixel& pixel);
    static Color White() { return {1, 1, 1, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

// One pixel of a surface or a frame, RGBA bytes.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

}  // namespace Platform
