#pragma once
// Draws the UI tree with an SDL renderer: in a window (canvas scaled into the letterboxed
// viewport) or into a software surface at canvas size. Everything is blended with alpha, in
// the order the tree is walked.
#include <SDL.h>

#include <vector>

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

    // Starts a frame: resets the clip stack and frees textures of surfaces that are gone.
    void BeginFrame();

    // Sets every pixel inside the bounds to the colour, without blending.
    void Clear(Color color);

    void FillRect(const Quad& quad, Color color) override;
    void DrawSurface(const SurfacePtr& surface, const PixelRect& source, const Quad& quad,
                     Color tint) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    TextureCache& Textures() { return _textures; }
    SDL_Renderer* Renderer() const { return _renderer; }

private:
    SDL_FRect ToTarget(const Rect& rect) const;
    void ApplyClip();

    SDL_Renderer* _renderer;
    TextureCache _textures;
    float _scale = 1;
    Vec2 _offset;
    SDL_Rect _bounds{0, 0, 0, 0};
    std::vector<SDL_Rect> _clips;
};

}  // namespace Platform
