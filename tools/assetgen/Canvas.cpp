/*
 * Paints shapes into a float RGBA pixel array and writes the result as a PNG. Most shapes give
 * FillByDistance a bounding box and a signed-distance function, which it turns into coverage for
 * each pixel. The soft shapes, the polygon and the gradient run their own loops, but all painting
 * ends in Blend. The clips instead scale the alpha already stored, so they cut only what was
 * painted before them. SavePng converts to bytes at the end and leaves the canvas unchanged.
 */
#include "Canvas.h"

#include "Painted.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace AssetGen {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Symmetry folds the point into one quarter, where qx and qy are measured from the centre of the
// corner's arc. Inside, the result is minus the distance to the nearest edge: the centre of a 100
// by 100 box with r 10 gives -40 - 10 = -50. r must not exceed half the shorter side.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::abs(px - cx) - (w / 2 - r);
    const float qy = std::abs(py - cy) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// Reads 0xRRGGBB and ignores the top byte; 0xFFC66B becomes about 1.0, 0.776, 0.42.
Colour Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

// t is not clamped, so values outside 0..1 run past the two colours.
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, Colour colour, float coverage) {
    // Shapes may hang over the border; the part outside is dropped here.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float sa = Clamp01(colour.a * coverage);
    // Also keeps outA above zero for the division below.
    if (sa <= 0) return;
    Colour& d = _pixels[static_cast<std::size_t>(y) * _width + x];
    const float outA = sa + d.a * (1 - sa);
    // Colours are not premultiplied, so each is weighted by its alpha and the sum divided by outA.
    // Half-opaque white over opaque black gives 0.5; over a clear pixel it stays pure white with
    // alpha 0.5.
    auto channel = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / outA; };
    d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), outA};
}

template <class Distance>
void Canvas::FillByDistance(float x0, float y0, float x1, float y1, Colour colour,
                            Distance distance) {
    // One extra pixel each side keeps the smoothed edge from being cut off.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(_width - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(_height - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Measured at the pixel's centre: distance 0 gives half coverage, -0.5 or less full,
            // 0.5 or more none.
            Blend(x, y, colour, Clamp01(0.5f - d));
        }
    }
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, Colour colour) {
    FillByDistance(x, y, x + w, y + h, colour, [=](float px, float py) {
        return RoundedRectDistance(px, py, x, y, w, h, radius);
    });
}

void Canvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                               Colour colour) {
    // The band lies wholly inside the rectangle, so the box needs no widening. With thickness 6,
    // distances 0 and -6 both map to 0, the band's edges, and -3 maps to -3, its middle.
    FillByDistance(x, y, x + w, y + h, colour, [=](float px, float py) {
        return std::abs(RoundedRectDistance(px, py, x, y, w, h, radius) + thickness / 2) -
               thickness / 2;
    });
}

void Canvas::FillCircle(float cx, float cy, float radius, Colour colour) {
    FillByDistance(cx - radius, cy - radius, cx + radius, cy + radius, colour,
                   [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Colour colour) {
    FillByDistance(cx - rx, cy - ry, cx + rx, cy + ry, colour, [=](float px, float py) {
        // k is 1 on the rim. Scaling by the shorter radius only approximates the distance: with
        // radii 70 and 50, one pixel past the long end counts as about 0.71, so the edge is a
        // little softer there. Both radii must be above zero.
        const float k = std::hypot((px - cx) / rx, (py - cy) / ry);
        return (k - 1) * std::min(rx, ry);
    });
}

void Canvas::FillSoftEllipse(float cx, float cy, float rx, float ry, Colour colour) {
    for (int y = std::max(0, static_cast<int>(cy - ry));
         y < std::min(_height, static_cast<int>(cy + ry) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - rx));
             x < std::min(_width, static_cast<int>(cx + rx) + 1); ++x) {
            const float k = std::hypot((x + 0.5f - cx) / rx, (y + 0.5f - cy) / ry);
            // Falls from 1 at the centre through 0.5625 at k = 0.5 to 0 at the rim, flat at both
            // ends, so no edge smoothing is needed.
            if (k < 1) Blend(x, y, colour, (1 - k * k) * (1 - k * k));
        }
    }
}

void Canvas::FillGlow(float cx, float cy, float radius, Colour colour) {
    for (int y = std::max(0, static_cast<int>(cy - radius));
         y < std::min(_height, static_cast<int>(cy + radius) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - radius));
             x < std::min(_width, static_cast<int>(cx + radius) + 1); ++x) {
            const float t = 1 - std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // Squaring makes the light drop quickly: halfway out it is 0.25.
            if (t > 0) Blend(x, y, colour, t * t);
        }
    }
}

void Canvas::FillPolygon(const std::vector<std::pair<float, float>>& points, Colour colour) {
    // With no points these bounds stay inverted and the loops below never run.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto [px, py] : points) {
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            // Even-odd rule: each edge crossed to the right of the sample flips the answer, so
            // winding direction does not matter. The first test rejects horizontal edges, which
            // would divide by zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, static_cast<int>(minY));
         y <= std::min(_height - 1, static_cast<int>(maxY)); ++y) {
        for (int x = std::max(0, static_cast<int>(minX));
             x <= std::min(_width - 1, static_cast<int>(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            // Four of the sixteen samples inside give coverage 0.25.
            Blend(x, y, colour, hits / 16.0f);
        }
    }
}

void Canvas::ClipToCircle(float cx, float cy, float radius) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            _pixels[static_cast<std::size_t>(y) * _width + x].a *= Clamp01(0.5f - d);
        }
    }
}

void Canvas::ClipToRoundedRect(float x, float y, float w, float h, float radius) {
    for (int py = 0; py < _height; ++py) {
        for (int px = 0; px < _width; ++px) {
            const float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            _pixels[static_cast<std::size_t>(py) * _width + px].a *= Clamp01(0.5f - d);
        }
    }
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float thickness, Colour colour) {
    // This ring is centred on its radius, so the box must reach half the thickness further out.
    const float outer = radius + thickness / 2;
    FillByDistance(cx - outer, cy - outer, cx + outer, cy + outer, colour, [=](float px, float py) {
        return std::abs(std::hypot(px - cx, py - cy) - radius) - thickness / 2;
    });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
    const float r = thickness / 2;
    FillByDistance(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r,
                   std::max(y0, y1) + r, colour, [=](float px, float py) {
                       const float dx = x1 - x0, dy = y1 - y0;
                       const float length2 = dx * dx + dy * dy;
                       // Position of the nearest point along the segment; clamping it rounds the
                       // ends, and a zero-length line becomes a dot.
                       const float t =
                           length2 > 0
                               ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f)
                               : 0.0f;
                       return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - r;
                   });
}

void Canvas::FillVerticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < _height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a one-row canvas takes
        // `top`.
        const Colour c = Mix(top, bottom, _height > 1 ? static_cast<float>(y) / (_height - 1) : 0);
        for (int x = 0; x < _width; ++x) Blend(x, y, c, 1);
    }
}

void Canvas::SavePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> bytes(_pixels.size() * 4);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const Colour& c = _pixels[i];
        bytes[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255));
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255));
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255));
        bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255));
    }
    // The surface borrows `bytes`, which must outlive it. RGBA32 means R, G, B, A in memory order
    // on any platform.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), _width, _height, 32,
                                                              _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("Cannot make a surface: ") + SDL_GetError());
    std::filesystem::create_directories(path.parent_path());
    const int result = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the check, so a failed write does not leak it.
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error("Cannot write " + path.string() + ": " + IMG_GetError());
    RecordPainted(path);
}

}  // namespace AssetGen
