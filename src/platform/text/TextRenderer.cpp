#include "platform/text/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {

struct Piece {
    SurfacePtr pixels;  // RGBA32
    int x;
    int y;
    Uint8 alpha;
};

SurfacePtr RenderRun(TTF_Font* font, const TextRun& run) {
    // The colour's alpha is applied while compositing, so the glyph coverage stays whole.
    SDL_Color opaque{run.color.r, run.color.g, run.color.b, 255};
    SurfacePtr rendered = AdoptSurface(TTF_RenderUTF8_Blended(font, run.text.c_str(), opaque));
    if (!rendered) return nullptr;
    return AdoptSurface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Straight-alpha "over": runs may overlap where glyphs overhang their advance.
void Composite(SDL_Surface* target, const Piece& piece) {
    SDL_Surface* source = piece.pixels.get();
    for (int row = 0; row < source->h; ++row) {
        int ty = piece.y + row;
        if (ty < 0 || ty >= target->h) continue;
        const auto* from = static_cast<const Uint8*>(source->pixels) + row * source->pitch;
        auto* to = static_cast<Uint8*>(target->pixels) + ty * target->pitch;
        for (int column = 0; column < source->w; ++column) {
            int tx = piece.x + column;
            if (tx < 0 || tx >= target->w) continue;
            const Uint8* s = from + column * 4;
            Uint8* d = to + tx * 4;
            float sa = s[3] / 255.0f * (piece.alpha / 255.0f);
            if (sa <= 0.0f) continue;
            float da = d[3] / 255.0f;
            float oa = sa + da * (1.0f - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<Uint8>(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / oa));
            d[3] = static_cast<Uint8>(std::lround(oa * 255.0f));
        }
    }
}

}  // namespace

RenderedText TextRenderer::Render(const TextLayout& layout, const FontChain& chain,
                                  float pixelsPerUnit) {
    float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    std::vector<Piece> pieces;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            if (run.text.empty() || run.color.a == 0) continue;
            TTF_Font* font =
                _layouter.RunFont(chain, run, TextLayouter::PixelSize(run.size * scale));
            if (!font) continue;
            SurfacePtr pixels = RenderRun(font, run);
            if (!pixels) continue;
            int x = static_cast<int>(std::lround(run.x * scale));
            int y = static_cast<int>(std::lround(run.baseline * scale)) - TTF_FontAscent(font);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + pixels->w);
            bottom = std::max(bottom, y + pixels->h);
            pieces.push_back({std::move(pixels), x, y, run.color.a});
        }
    }
    if (pieces.empty()) return {};
    int width = std::min(right - left, MaxSide);
    int height = std::min(bottom - top, MaxSide);
    SurfacePtr target =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return {};
    SDL_memset(target->pixels, 0, static_cast<std::size_t>(target->pitch) * target->h);
    for (auto& piece : pieces) {
        piece.x -= left;
        piece.y -= top;
        Composite(target.get(), piece);
    }
    RenderedText result;
    result.area = {left / scale, top / scale, width / scale, height / scale};
    result.surface = std::move(target);
    return result;
}

}  // namespace Platform
