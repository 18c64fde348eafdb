/*
 * Blends and copies 32-bit pixels with integer arithmetic on whole words. The constructor picks
 * the word layout of the target, and Prepare brings a picture into that layout, so that Copy never
 * has to reorder channels. Fill, Blend and Copy first cut their rectangle to the clip and the
 * target through ClipTo, then walk the rows left over. The target is held by reference, so it must
 * outlive the compositor.
 */
#include "platform/render/Compositor.h"

#include <algorithm>
#include <cstdint>

namespace Platform {
namespace {

// x / 255 rounded, for each 16-bit lane of a word holding two products of bytes.
inline Uint32 DivideLanes(Uint32 x) {
    // A lane holds at most 255 * 255 = 65025, and the two additions bring it to 65407 at most. It
    // stays below 65536, so the low lane never carries into the high one.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline unsigned Divide(unsigned x) {
    // Exact rounding without a division, for x up to 255 * 255: 127 gives 255 >> 8 = 0, while 128
    // gives (256 + 1) >> 8 = 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source-over of a pixel whose lanes are already tinted, with alpha `a` (0..255).
inline Uint32 Over(Uint32 source, unsigned a, Uint32 target) {
    // The weights add up to 255, so the weighted sum of two bytes still fits a 16-bit lane. With a
    // = 128, a channel of 200 over 100 is 200 * 128 + 100 * 127 = 38300, which divides to 150.
    const unsigned keep = 255 - a;
    const Uint32 rb = DivideLanes((source & 0x00FF00FFu) * a + (target & 0x00FF00FFu) * keep);
    const Uint32 g =
        DivideLanes(((source >> 8) & 0x000000FFu) * a + ((target >> 8) & 0x000000FFu) * keep);
    // The source adds its alpha in full and the target only what shows through, so an opaque
    // target stays at 255: 128 + 127.
    const unsigned alpha = a + Divide((target >> 24) * keep);
    return rb | (g << 8) | (alpha << 24);
}

struct Layout {
    Uint32 format;
    int lanes[3];  // red, green, blue
};

// The two word layouts with 8-bit channels and alpha on top.
constexpr Layout Argb{SDL_PIXELFORMAT_ARGB8888, {2, 1, 0}};
constexpr Layout Abgr{SDL_PIXELFORMAT_ABGR8888, {0, 1, 2}};

const Layout* LayoutFor(const SDL_PixelFormat& f) {
    // The masks are compared as 32-bit words, so they mean nothing for another pixel size. The
    // alpha mask is not looked at: a surface with an unused top byte matches too.
    if (f.BytesPerPixel != 4) return nullptr;
    if (f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu) return &Argb;
    if (f.Rmask == 0x000000FFu && f.Gmask == 0x0000FF00u && f.Bmask == 0x00FF0000u) return &Abgr;
    return nullptr;
}

}  // namespace

bool Compositor::Supports(const SDL_Surface& target) {
    return LayoutFor(*target.format) != nullptr;
}

Compositor::Compositor(SDL_Surface& target) : _target(target), _clip{0, 0, target.w, target.h} {
    const Layout* layout = LayoutFor(*target.format);
    // A target that Supports rejects still gets a defined layout here, but drawing needs a
    // supported one, since PixelAt steps by 32-bit words.
    const Layout& l = layout ? *layout : Argb;
    _preparedFormat = l.format;
    std::copy(std::begin(l.lanes), std::end(l.lanes), _laneOf);
}

SurfacePtr Compositor::Prepare(SDL_Surface& source) const {
    return AdoptSurface(SDL_ConvertSurfaceFormat(&source, _preparedFormat, 0));
}

Uint32 Compositor::Pack(Pixel c) const {
    const Uint8 channels[3] = {c.r, c.g, c.b};
    Uint32 word = static_cast<Uint32>(c.a) << 24;
    for (int i = 0; i < 3; ++i) word |= static_cast<Uint32>(channels[i]) << (8 * _laneOf[i]);
    return word;
}

Uint32* Compositor::PixelAt(int x, int y) const {
    // The pitch counts bytes and may include padding, so the row is found in bytes before the
    // cast; x then counts pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(_target.pixels) + y * _target.pitch) + x;
}

bool Compositor::ClipTo(int& x, int& y, int& w, int& h, int& skipX, int& skipY) const {
    // The target's own edges limit the result as well, so a clip set larger than the surface
    // cannot lead to writes outside it.
    const int x0 = std::max({x, _clip.x, 0});
    const int y0 = std::max({y, _clip.y, 0});
    const int x1 = std::min({x + w, _clip.x + _clip.w, _target.w});
    const int y1 = std::min({y + h, _clip.y + _clip.h, _target.h});
    if (x1 <= x0 || y1 <= y0) return false;
    // The skips say how much was cut at the left and top, so that Copy can start as far into the
    // picture. With x = -3, w = 10 and a clip from 0, skipX is 3, x becomes 0 and w becomes 7.
    skipX = x0 - x;
    skipY = y0 - y;
    x = x0;
    y = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

void Compositor::Fill(const SDL_Rect& rect, Pixel color) {
    int x = rect.x, y = rect.y, w = rect.w, h = rect.h, skipX = 0, skipY = 0;
    if (!ClipTo(x, y, w, h, skipX, skipY)) return;
    const Uint32 word = Pack(color);
    for (int row = 0; row < h; ++row) {
        Uint32* to = PixelAt(x, y + row);
        std::fill(to, to + w, word);
    }
}

void Compositor::Blend(const SDL_Rect& rect, Pixel color) {
    if (color.a == 255) {
        Fill(rect, color);
        return;
    }
    if (color.a == 0) return;
    int x = rect.x, y = rect.y, w = rect.w, h = rect.h, skipX = 0, skipY = 0;
    if (!ClipTo(x, y, w, h, skipX, skipY)) return;
    const Uint32 word = Pack(color);
    for (int row = 0; row < h; ++row) {
        Uint32* to = PixelAt(x, y + row);
        for (int i = 0; i < w; ++i) to[i] = Over(word, color.a, to[i]);
    }
}

namespace {

// One row of a copy. Tinted and faded are known for the whole copy, so each case is a loop
// of its own without a test per pixel; a pixel of alpha 0 or 255 comes out exact through
// Over, so none needs a branch either and the loop vectorises.
template <bool Tinted, bool Faded>
void CopyRow(const Uint32* from, Uint32* to, int count, const unsigned lane[3],
             unsigned alphaTint) {
    for (int i = 0; i < count; ++i) {
        Uint32 source = from[i];
        unsigned a = source >> 24;
        if constexpr (Faded) a = Divide(a * alphaTint);
        if constexpr (Tinted) {
            // Red and blue are multiplied in one word, each product in its own 16-bit half, and
            // green apart. The alpha byte drops out of source here, which is harmless because a
            // already holds it.
            const Uint32 rb = DivideLanes(((source & 0xFFu) * lane[0]) |
                                          ((((source >> 16) & 0xFFu) * lane[2]) << 16));
            const Uint32 g = Divide(((source >> 8) & 0xFFu) * lane[1]);
            source = rb | (g << 8);
        }
        to[i] = Over(source, a, to[i]);
    }
}

}  // namespace

void Compositor::MarkOpaque(SDL_Surface& prepared) {
    // Blended is set first, so the early return at the first translucent pixel leaves the right
    // mark. The test reads alpha from the top byte and so needs a picture in the prepared layout.
    SDL_SetSurfaceBlendMode(&prepared, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < prepared.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(prepared.pixels) + y * prepared.pitch);
        for (int x = 0; x < prepared.w; ++x)
            if ((row[x] >> 24) != 255) return;
    }
    SDL_SetSurfaceBlendMode(&prepared, SDL_BLENDMODE_NONE);
}

// The area must lie inside the picture, as only the target side is clipped.
void Compositor::Copy(const SDL_Surface& prepared, const SDL_Rect& area, int x, int y, Pixel tint) {
    if (tint.a == 0) return;
    int w = area.w, h = area.h, skipX = 0, skipY = 0;
    if (!ClipTo(x, y, w, h, skipX, skipY)) return;
    const Uint8 tints[3] = {tint.r, tint.g, tint.b};
    unsigned lane[3] = {255, 255, 255};
    // Tints are stored by byte lane, the order CopyRow reads them in: for ARGB words red goes to
    // lane[2] and blue to lane[0].
    for (int i = 0; i < 3; ++i) lane[_laneOf[i]] = tints[i];
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    const bool faded = tint.a != 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(&prepared), &mode);
    const bool opaque = mode == SDL_BLENDMODE_NONE && !faded && !tinted;
    for (int row = 0; row < h; ++row) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(prepared.pixels) +
                                            (area.y + skipY + row) * prepared.pitch) +
            area.x + skipX;
        Uint32* to = PixelAt(x, y + row);
        if (opaque) {
            std::copy(from, from + w, to);
        } else if (tinted) {
            if (faded) {
                CopyRow<true, true>(from, to, w, lane, tint.a);
            } else {
                CopyRow<true, false>(from, to, w, lane, tint.a);
            }
        } else if (faded) {
            CopyRow<false, true>(from, to, w, lane, tint.a);
        } else {
            CopyRow<false, false>(from, to, w, lane, tint.a);
        }
    }
}

}  // namespace Platform
