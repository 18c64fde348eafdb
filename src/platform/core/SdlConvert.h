#pragma once
// The edge between the platform's own value types and SDL's: only code that calls SDL
// includes this, so SDL's types stay out of every other interface.
#include <SDL.h>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace Platform {

inline SDL_Color ToSdl(const Pixel& p) {
    return {p.r, p.g, p.b, p.a};
}

inline SDL_Color ToSdl(const Color& c) {
    return ToSdl(c.ToPixel());
}

inline SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

inline SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

inline Pixel FromSdl(const SDL_Color& c) {
    return {c.r, c.g, c.b, c.a};
}

inline PixelRect FromSdl(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

inline Rect FromSdl(const SDL_FRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace Platform
