/*
 * Draws a layout into one RGBA surface just large enough for its visible runs. Render first
 * rasterises each run into a Piece and gathers the pixel bounds, then creates the target and lays
 * the pieces down in layout order. A piece that meets no earlier rectangle goes through Copy, the
 * others through Composite, and both apply the run colour's alpha. The returned area says in
 * canvas units where the surface belongs.
 */
#include "platform/text/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/SdlConvert.h"

namespace Platform {
namespace {

// The position is in scaled layout pixels and may be negative, until Render subtracts the left and
// top bounds.
struct Piece {
    SurfacePtr pixels;  // ARGB8888
    int x;
    int y;
    Uint8 alpha;
};

SurfacePtr RenderRun(TTF_Font* font, const TextRun& run) {
    // The colour's alpha is applied while compositing, so the glyph coverage stays whole.
    SDL_Color opaque = ToSdl(run.color.WithAlpha(1));
    SurfacePtr rendered = AdoptSurface(TTF_RenderUTF8_Blended(font, run.text.c_str(), opaque));
    // Copy and Composite read the pixels as 32-bit ARGB words, so other formats are converted. A
    // null result is passed on, and Render skips the run.
    if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    return AdoptSurface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SDL_Rect RectOf(const Piece& piece) {
    return {piece.x, piece.y, piece.pixels->w, piece.pixels->h};
}

// ARGB8888 to RGBA32 (ABGR8888 in a little-endian word, RGBA in memory), alpha scaled.
Uint32 Swizzle(Uint32 pixel, unsigned alpha) {
    // Green stays in place while red and blue change sides: 0xFF112233 becomes 0xFF332211.
    Uint32 rgb = (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    Uint32 a = pixel >> 24;
    if (alpha != 255) a = (a * alpha + 127) / 255;
    return rgb | (a << 24);
}

// Where a run touches nothing drawn before it (the common case), it is copied.
void Copy(SDL_Surface* target, const Piece& piece) {
    SDL_Surface* source = piece.pixels.get();
    SDL_Rect area = RectOf(piece);
    SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect clipped;
    // A piece can reach past the target, whose sides are capped at MaxSide.
    if (!SDL_IntersectRect(&area, &whole, &clipped)) return;
    const int firstX = clipped.x - piece.x, count = clipped.w;
    const unsigned alpha = piece.alpha;
    for (int ty = clipped.y; ty < clipped.y + clipped.h; ++ty) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                            (ty - piece.y) * source->pitch) +
            firstX;
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch) +
            clipped.x;
        if (alpha == 255) {
            for (int i = 0; i < count; ++i) to[i] = Swizzle(from[i], 255);
        } else {
            for (int i = 0; i < count; ++i) to[i] = Swizzle(from[i], alpha);
        }
    }
}

// Straight-alpha "over" of an ARGB8888 run onto the RGBA32 target: runs may overlap where
// glyphs overhang their advance, and most pixels land on transparent ones.
void Composite(SDL_Surface* target, const Piece& piece) {
    SDL_Surface* source = piece.pixels.get();
    int firstColumn = std::max(0, -piece.x);
    int lastColumn = std::min(source->w, target->w - piece.x);
    for (int row = std::max(0, -piece.y); row < source->h && piece.y + row < target->h; ++row) {
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(source->pixels) + row * source->pitch);
        auto* to = static_cast<Uint8*>(target->pixels) + (piece.y + row) * target->pitch;
        for (int column = firstColumn; column < lastColumn; ++column) {
            Uint32 pixel = from[column];
            unsigned sa = ((pixel >> 24) * piece.alpha + 127) / 255;
            // Leaves the target as it is, and also keeps oa above zero for the division below.
            if (sa == 0) continue;
            Uint8 s[3] = {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
                          static_cast<Uint8>(pixel)};
            Uint8* d = to + (piece.x + column) * 4;
            // With nothing beneath, or an opaque source, blending would only return the source
            // colour.
            if (d[3] == 0 || sa == 255) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = static_cast<Uint8>(sa);
                continue;
            }
            // With sa 128 over an opaque pixel, da is 127 and oa 255, so a channel of 255 over 0
            // becomes 128. As da is at most 255 - sa, oa fits a byte.
            unsigned da = d[3] * (255 - sa) / 255;  // what shows through, out of 255
            unsigned oa = sa + da;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<Uint8>((s[c] * sa + d[c] * da + oa / 2) / oa);
            d[3] = static_cast<Uint8>(oa);
        }
    }
}

}  // namespace

RenderedText TextRenderer::Render(const TextLayout& layout, const FontChain& chain,
                                  float pixelsPerUnit) {
    // Zero, negative and NaN densities all fall back to one pixel per unit.
    float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    std::vector<Piece> pieces;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            const Uint8 alpha = run.color.ToPixel().a;
            // Skipped before measuring, so invisible runs do not enlarge the surface.
            if (run.text.empty() || alpha == 0) continue;
            // The font is opened at the scaled size, so glyphs are drawn afresh and not stretched:
            // size 16 at scale 1.5 uses 24 pixels.
            TTF_Font* font =
                _layouter.RunFont(chain, run, TextLayouter::PixelSize(run.size * scale));
            if (!font) continue;
            SurfacePtr pixels = RenderRun(font, run);
            if (!pixels) continue;
            int x = static_cast<int>(std::lround(run.x * scale));
            // The shared baseline is rounded before the font's own ascent is taken off, so runs in
            // different fonts sit on the same pixel row.
            int y = static_cast<int>(std::lround(run.baseline * scale)) - TTF_FontAscent(font);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + pixels->w);
            bottom = std::max(bottom, y + pixels->h);
            pieces.push_back({std::move(pixels), x, y, alpha});
        }
    }
    if (pieces.empty()) return {};
    int width = std::min(right - left, MaxSide);
    int height = std::min(bottom - top, MaxSide);
    SurfacePtr target =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return {};
    // Composite takes alpha 0 as untouched, and pixels that no piece covers must stay transparent.
    SDL_memset(target->pixels, 0, static_cast<std::size_t>(target->pitch) * target->h);
    std::vector<SDL_Rect> drawn;
    for (auto& piece : pieces) {
        piece.x -= left;
        piece.y -= top;
        SDL_Rect area = RectOf(piece);
        bool overlaps = std::any_of(drawn.begin(), drawn.end(), [&](const SDL_Rect& other) {
            return SDL_HasIntersection(&area, &other) == SDL_TRUE;
        });
        if (overlaps)
            Composite(target.get(), piece);
        else
            Copy(target.get(), piece);
        drawn.push_back(area);
    }
    RenderedText result;
    // Back to canvas units, from the capped size: a left bound of 30 pixels at scale 1.5 is 20
    // units.
    result.area = {left / scale, top / scale, width / scale, height / scale};
    result.surface = std::move(target);
    return result;
}

}  // namespace Platform
