#pragma once
// Draws the UI tree with an SDL renderer: in a window (canvas scaled into the letterboxed
// viewport) or into a software surface at canvas size. Everything is blended with alpha, in
// the order the tree is walked. On a target surface whose pixels it can reach (SetSurface),
// unturned fills and pictures are composited straight into the pixels (Compositor), and the
// renderer draws only what is turned.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/Compositor.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Painter.h"

namespace Platform {

class SdlPainter final : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);

    // Canvas screen space to target pixels: target = offset + canvas * scale. Drawing stays
    // inside `bounds` (target pixels), so nothing spills over the letterbox bars.
    void SetTarget(float scale, Vec2 offset, PixelRect bounds);
    float Scale() const { return _scale; }
    PixelRect Bounds() const;

    // Confines drawing (Clear included) to a part of the target, in target pixels, until
    // set again; nullopt lifts it. A frame that redraws only what changed draws each changed
    // part under its own region.
    void SetRegion(std::optional<PixelRect> region);
    // The target pixels a screen rectangle (canvas units) touches, rounded outwards, inside
    // the bounds.
    PixelRect ToPixels(const Rect& rect) const;
    // The screen rectangle (canvas units) that a rectangle of target pixels shows.
    Rect ToCanvas(const PixelRect& pixels) const;

    // The surface the renderer draws into, so that unturned drawing goes straight into its
    // pixels; null (or a surface of a layout the compositor does not take) draws everything
    // through the renderer. The renderer must draw into this very surface.
    void SetSurface(SDL_Surface* surface);
    // Draws what the renderer still holds, before anyone reads or shows the pixels.
    void Flush();

    // Starts a frame: resets the clip stack and the region and frees textures of surfaces
    // that are gone.
    void BeginFrame();

    // Sets every pixel inside the bounds to the colour, without blending.
    void Clear(Color color);

    void FillRect(const Quad& quad, Color color) override;
    void DrawSurface(const SurfacePtr& surface, const PixelRect& source, const Quad& quad,
                     Color tint) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;
    float PixelsPerUnit() const override { return _scale; }

    TextureCache& Textures() { return _textures; }
    SDL_Renderer* Renderer() const { return _renderer; }

private:
    SDL_FRect ToTarget(const Rect& rect) const;
    void ApplyClip();
    // The compositor, with what the renderer queued drawn first so the order holds.
    Compositor* Direct();
    // Whole target pixels a rectangle covers, edges rounded to the nearest pixel.
    SDL_Rect Snapped(const SDL_FRect& target) const;

    SDL_Renderer* _renderer;
    TextureCache _textures;
    float _scale = 1;
    Vec2 _offset;
    SDL_Rect _bounds{0, 0, 0, 0};
    std::optional<SDL_Rect> _region;
    std::vector<SDL_Rect> _clips;
    std::optional<Compositor> _compositor;
    bool _queued = false;  // the renderer holds drawing not yet done
};

}  // namespace Platform
