/*
 * Converts colours between float channels and bytes, in such a way that a byte turned into a float
 * comes back unchanged.
 */
#include "platform/core/Color.h"

#include <algorithm>

namespace Platform {

namespace {

std::uint8_t ToByte(float component) {
    // The cast truncates, so the added 0.5 rounds: 0.5 becomes 128, and 1.0 gives 255.5, which
    // stays 255.
    return static_cast<std::uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Pixel Color::ToPixel() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::FromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

Color Color::FromPixel(const Pixel& pixel) {
    return FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace Platform
