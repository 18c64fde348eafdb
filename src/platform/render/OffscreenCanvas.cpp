/*
 * Sets up a surface, a software renderer on it and a painter that knows both, so a tree can be
 * drawn and read back without a window. Both readers flush the renderer before they touch the
 * pixels.
 */
#include "platform/render/OffscreenCanvas.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/ui/DrawTree.h"

namespace Platform {

// BeginFrame comes first because a clip or region left set would confine the clear.
void DrawCanvasTree(SdlPainter& painter, const Node& root, Color background) {
    painter.BeginFrame();
    painter.Clear(background);
    DrawTree(root, painter);
    painter.Flush();
}

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    _surface =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!_surface)
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface.get());
    if (!_renderer) {
        // The destructor does not run after a throw here, but the surface is already held by its
        // member and is released with it.
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    _painter->SetSurface(_surface.get());
    _painter->SetTarget(1.0f, {0, 0}, {0, 0, width, height});
}

OffscreenCanvas::~OffscreenCanvas() {
    // Then the renderer goes, and the surface it draws into last, as a member.
    _painter.reset();  // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void OffscreenCanvas::Draw(const Node& root, Color background) {
    DrawCanvasTree(*_painter, root, background);
}

bool OffscreenCanvas::SavePng(const std::string& path) const {
    SDL_RenderFlush(_renderer);
    if (IMG_SavePNG(_surface.get(), path.c_str()) != 0) {
        Log::Error("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Pixel OffscreenCanvas::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
    SDL_RenderFlush(_renderer);
    // The pitch is in bytes, and each pixel takes four.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * 4, sizeof pixel);
    Pixel c;
    SDL_GetRGBA(pixel, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace Platform
