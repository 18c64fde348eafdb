/*
 * Maps canvas rectangles to target pixels and draws them by one of two routes: unturned ones
 * through the compositor when there is one, the others through the SDL renderer. Direct hands out
 * the compositor and flushes first when _queued is set, since the renderer may hold its commands
 * back while the compositor writes at once. Both routes share one clip, which ApplyClip works out
 * from the bounds, the region and the clip stack and which has to be renewed after a change to the
 * region or the stack.
 */
#include "platform/render/SdlPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SdlConvert.h"

namespace Platform {
namespace {

// The four corners of a rectangle turned clockwise by degrees about its centre, in the order
// top-left, top-right, bottom-right, bottom-left.
std::array<SDL_FPoint, 4> Corners(const SDL_FRect& rect, float degrees) {
    const float cx = rect.x + rect.w * 0.5f;
    const float cy = rect.y + rect.h * 0.5f;
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{rect.x, rect.y},
                                      {rect.x + rect.w, rect.y},
                                      {rect.x + rect.w, rect.y + rect.h},
                                      {rect.x, rect.y + rect.h}};
    for (SDL_FPoint& p : corners) {
        const float dx = p.x - cx;
        const float dy = p.y - cy;
        // With y pointing down this turns clockwise. A 4 x 2 rectangle at (0, 0) turned by 90
        // degrees has its centre at (2, 1), and its top-left corner lands at (3, -1).
        p = {cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA};
    }
    return corners;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer) {
    // Until SetTarget is called, the bounds are the renderer's whole output.
    SDL_GetRendererOutputSize(renderer, &_bounds.w, &_bounds.h);
}

void SdlPainter::SetTarget(float scale, Vec2 offset, PixelRect bounds) {
    _scale = scale;
    _offset = offset;
    _bounds = ToSdl(bounds);
}

void SdlPainter::SetSurface(SDL_Surface* surface) {
    // Drawing still queued belongs to the time before the switch, so it is carried out first.
    Flush();
    if (surface && Compositor::Supports(*surface)) {
        // A compositor already made for this surface is kept. A new one starts with the whole
        // surface as its clip, which is why ApplyClip follows below.
        if (!_compositor || &_compositor->Target() != surface) _compositor.emplace(*surface);
        _textures.SetPreparedFormat(_compositor->PreparedFormat());
    } else {
        _compositor.reset();
    }
    ApplyClip();
}

void SdlPainter::Flush() {
    SDL_RenderFlush(_renderer);
    _queued = false;
}

Compositor* SdlPainter::Direct() {
    if (!_compositor) return nullptr;
    if (_queued) Flush();
    return &*_compositor;
}

SDL_Rect SdlPainter::Snapped(const SDL_FRect& target) const {
    const int x0 = static_cast<int>(std::lround(target.x));
    const int y0 = static_cast<int>(std::lround(target.y));
    // The far edge is rounded by itself, not the width. A rectangle at 10.4 and 5.2 wide covers
    // pixels 10 to 16, and a neighbour starting at 15.6 begins at 16 as well.
    const int x1 = static_cast<int>(std::lround(target.x + target.w));
    const int y1 = static_cast<int>(std::lround(target.y + target.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlPainter::BeginFrame() {
    _clips.clear();
    _region.reset();
    ApplyClip();
    _textures.DropUnused();
}

void SdlPainter::Clear(Color color) {
    if (Compositor* direct = Direct()) {
        direct->Fill(_bounds, color.ToPixel());
        return;
    }
    _queued = true;
    const SDL_Color c = ToSdl(color);
    // Without blending, a translucent background replaces the old pixels instead of mixing with
    // them, as Fill does on the direct route.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(_renderer, &_bounds);
}

SDL_FRect SdlPainter::ToTarget(const Rect& rect) const {
    return {_offset.x + rect.x * _scale, _offset.y + rect.y * _scale, rect.width * _scale,
            rect.height * _scale};
}

void SdlPainter::FillRect(const Quad& quad, Color color) {
    if (color.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    const SDL_FRect rect = ToTarget(quad.rect);
    const SDL_Color c = ToSdl(color);
    if (quad.angle == 0) {
        if (Compositor* direct = Direct()) {
            direct->Blend(Snapped(rect), color.ToPixel());
            return;
        }
        _queued = true;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &rect);
        return;
    }
    const auto corners = Corners(rect, quad.angle);
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) vertices[i] = {corners[i], c, {0, 0}};
    // Two triangles that share the diagonal from top-left to bottom-right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    _queued = true;
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), 4, indices, 6);
}

void SdlPainter::DrawSurface(const SurfacePtr& surface, const PixelRect& area, const Quad& quad,
                             Color tint) {
    if (tint.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    const SDL_Color c = ToSdl(tint);
    const SDL_FRect target = ToTarget(quad.rect);
    if (quad.angle != 0) {
        SDL_Texture* texture = _textures.Get(surface);
        if (!texture) return;
        const SDL_Rect source = ToSdl(area);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // The null centre makes SDL turn about the middle of the target rectangle, the same pivot
        // that Corners uses for fills.
        SDL_RenderCopyExF(_renderer, texture, &source, &target, quad.angle, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Unturned: pixel for pixel onto whole pixels, the picture scaled beforehand when it is
    // drawn at another size (TextureCache::Scaled). Edges round to the nearest pixel, so
    // the parts of a sliced picture meet without a gap.
    SDL_Rect onto = Snapped(target);
    // Within half a pixel of the picture's own size (a text rendered at this scale, a sprite
    // at its native size) it is copied at that size, never resampled by a pixel.
    if (std::abs(target.w - static_cast<float>(area.width)) < 0.51f) onto.w = area.width;
    // For example, a picture 100 high drawn 100.4 high at y = 0.3 would snap to rows 0 to 101; it
    // is put back to 100 and copied unscaled.
    if (std::abs(target.h - static_cast<float>(area.height)) < 0.51f) onto.h = area.height;
    const int width = onto.w;
    const int height = onto.h;
    // A picture thinner than a pixel can round to nothing, and no scaled copy of size zero is
    // asked for.
    if (width <= 0 || height <= 0) return;
    const bool sameSize = width == area.width && height == area.height;
    // The area of the picture itself, or the whole of its scaled copy.
    const SDL_Rect source = sameSize ? ToSdl(area) : SDL_Rect{0, 0, width, height};
    if (Compositor* direct = Direct()) {
        const SDL_Surface* pixels = sameSize
                                        ? _textures.Prepared(surface)
                                        : _textures.PreparedScaled(surface, area, width, height);
        if (!pixels) return;
        direct->Copy(*pixels, source, onto.x, onto.y, tint.ToPixel());
        return;
    }
    SDL_Texture* texture =
        sameSize ? _textures.Get(surface) : _textures.Scaled(surface, area, width, height);
    if (!texture) return;
    // The modulation stays on a texture until it is set again, so it is set before each copy, even
    // for a plain white tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    _queued = true;
    SDL_RenderCopy(_renderer, texture, &source, &onto);
}

namespace {

// Outward to whole pixels, so an edge that falls inside a pixel still shows it.
SDL_Rect Outward(const SDL_FRect& target) {
    // An extent from 2.3 to 4.1 becomes pixels 2 to 5, three wide, where rounding to the nearest
    // would give 2 to 4.
    const int x0 = static_cast<int>(std::floor(target.x));
    const int y0 = static_cast<int>(std::floor(target.y));
    const int x1 = static_cast<int>(std::ceil(target.x + target.w));
    const int y1 = static_cast<int>(std::ceil(target.y + target.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void SdlPainter::PushClip(const Rect& rect) {
    _clips.push_back(Outward(ToTarget(rect)));
    ApplyClip();
}

PixelRect SdlPainter::Bounds() const {
    return {_bounds.x, _bounds.y, _bounds.w, _bounds.h};
}

void SdlPainter::SetRegion(std::optional<PixelRect> region) {
    if (region) {
        _region = ToSdl(*region);
    } else {
        _region.reset();
    }
    ApplyClip();
}

PixelRect SdlPainter::ToPixels(const Rect& rect) const {
    SDL_Rect pixels = Outward(ToTarget(rect));
    SDL_Rect inside{};
    // A rectangle wholly outside gives zero size at the corner of the bounds, so callers test the
    // size and not the position.
    if (!SDL_IntersectRect(&pixels, &_bounds, &inside)) return {_bounds.x, _bounds.y, 0, 0};
    return {inside.x, inside.y, inside.w, inside.h};
}

Rect SdlPainter::ToCanvas(const PixelRect& pixels) const {
    // The inverse of ToTarget, so the scale must not be zero. With a scale of 0.5 and an offset of
    // 10, pixel 60 is canvas position 100.
    return {(static_cast<float>(pixels.x) - _offset.x) / _scale,
            (static_cast<float>(pixels.y) - _offset.y) / _scale,
            static_cast<float>(pixels.width) / _scale, static_cast<float>(pixels.height) / _scale};
}

void SdlPainter::PopClip() {
    // A pop without a push is tolerated and leaves the stack empty.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void SdlPainter::ApplyClip() {
    // Starts from the bounds and can only shrink, so neither the region nor a pushed clip lets
    // drawing out onto the letterbox bars.
    SDL_Rect clip = _bounds;
    for (const SDL_Rect* limit :
         {_region ? &*_region : nullptr, _clips.empty() ? nullptr : &_clips.back()}) {
        if (!limit) continue;
        SDL_Rect inner{};
        // Without an overlap the clip becomes empty instead of keeping its former size, which
        // would let everything through.
        if (!SDL_IntersectRect(&clip, limit, &inner)) inner = {clip.x, clip.y, 0, 0};
        clip = inner;
    }
    // The compositor gets the true clip, even an empty one, because ClipTo finds nothing left in
    // it and draws nothing. Only SDL needs the replacement below, a single pixel outside the
    // target.
    if (_compositor) _compositor->SetClip(clip);
    // An empty clip rectangle means "no clipping" to SDL; a 0 x 0 area must hide everything.
    if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &clip);
}

}  // namespace Platform
