#pragma once
// Copies and fills pixel for pixel onto a 32-bit surface, blended as SDL blends ("over",
// straight alpha), under a clip. SDL's own software blits of a tinted, translucent picture
// run at a fraction of the speed of these loops, and a pulsing answer is exactly that.
// Pictures are first prepared in the target's channel order (Prepare), so that each pixel
// is read, blended and written in one word.
#include <SDL.h>

#include "platform/core/Color.h"
#include "platform/core/Surface.h"

namespace Platform {

class Compositor {
public:
    // False when the surface's pixels are not 32-bit with 8-bit channels (the painter then
    // draws through SDL instead).
    static bool Supports(const SDL_Surface& target);

    explicit Compositor(SDL_Surface& target);

    SDL_Surface& Target() const { return _target; }
    void SetClip(const SDL_Rect& clip) { _clip = clip; }

    // A copy of a surface in the format pictures are kept in for this target: the target's
    // channel order, with alpha.
    SurfacePtr Prepare(SDL_Surface& source) const;
    // Marks a prepared picture whose every pixel is opaque (and any other as blended), so
    // that an untinted copy of it is a plain copy of its rows.
    static void MarkOpaque(SDL_Surface& prepared);
    Uint32 PreparedFormat() const { return _preparedFormat; }

    // Sets every pixel of the rectangle (inside the clip) to the colour, unblended.
    void Fill(const SDL_Rect& rect, Pixel color);
    // Blends the colour over the rectangle.
    void Blend(const SDL_Rect& rect, Pixel color);
    // Blends the area of a prepared picture over the target at (x, y), each pixel's colour
    // multiplied by the tint's and its alpha by the tint's alpha.
    void Copy(const SDL_Surface& prepared, const SDL_Rect& area, int x, int y, Pixel tint);

private:
    // Clips the target rectangle at (x, y) of size w x h; false when nothing is left.
    bool ClipTo(int& x, int& y, int& w, int& h, int& skipX, int& skipY) const;
    Uint32 Pack(Pixel color) const;
    // The target's pixel at (x, y), the first of the row's pixels from there on.
    Uint32* PixelAt(int x, int y) const;

    SDL_Surface& _target;
    SDL_Rect _clip;
    Uint32 _preparedFormat;
    // Byte lanes of a pixel word: lane 0 (bits 0-7), lane 1 (8-15), lane 2 (16-23) hold
    // which of red, green, blue; alpha is in lane 3.
    int _laneOf[3];  // for red, green, blue
};

}  // namespace Platform
