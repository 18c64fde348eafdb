#pragma once
// Pixels in memory shared between the facilities that make them (pictures, rendered text)
// and the one that draws them. A Sprite is a named rectangle of a surface, so a folder atlas
// and a single picture look the same to the code that draws.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Geometry.h"

namespace Platform {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// Takes ownership of an SDL surface (null stays null).
inline SurfacePtr AdoptSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return SurfacePtr(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

struct Sprite {
    std::string name;
    SurfacePtr surface;
    PixelRect area;  // the part of the surface that is this sprite

    int Width() const { return area.width; }
    int Height() const { return area.height; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite covering a whole surface.
inline SpritePtr MakeSprite(std::string name, SurfacePtr surface) {
    if (!surface) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->area = {0, 0, surface->w, surface->h};
    sprite->surface = std::move(surface);
    return sprite;
}

}  // namespace Platform
