#pragma once
// The text facility: measures, lays out and renders texts in any of the game's scripts.
//
// A font resource is a fallback chain, so one resource draws Latin, Cyrillic, Vietnamese,
// Hangul, Han, Kana and Thai; the regional forms of Han characters follow the locale set here.
// Lines break where the locale's rules allow (inside Thai and Han text too), never wider than
// the box, and each run is shaped with its script. Use from the main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Surface.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace Platform {

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

// A rendered text: an RGBA surface and where it goes relative to the box's top-left corner,
// in canvas units (the surface is pixelsPerUnit times larger). The surface covers what is
// drawn, so it may be smaller than the box or reach outside it.
struct RenderedText {
    SurfacePtr surface;  // null when nothing is drawn
    Rect area;
};

class TextSystem {
public:
    TextSystem();
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // The program's instance, made on first use.
    static TextSystem& Shared();

    // A plain locale such as "en", "ko", "ja", "zh-Hans", "zh-Hant", "th", "vi": picks the
    // regional face of the CJK fonts and the line-break rules. Default "en".
    void SetLocale(std::string_view locale);
    const std::string& Locale() const;

    // Whether a font resource can be loaded; unsafe or unknown names cannot, and a text in
    // such a font measures zero and draws nothing.
    bool HasFont(std::string_view fontName);

    // The distance from one line to the next for the style's font and size (spacing 1).
    float LineHeight(const TextStyle& style);

    // A width of 0 or less means no limit: nothing wraps and the box is as wide as the text.
    TextSize Measure(std::string_view text, const TextStyle& style, float width);
    // The width of the widest line when nothing wraps.
    float PreferredWidth(std::string_view text, const TextStyle& style);
    // The height of the text wrapped at the width.
    float PreferredHeight(std::string_view text, const TextStyle& style, float width);

    // Lays the text out in a box; a height of 0 or less makes the box as high as the text.
    TextLayout Layout(std::string_view text, const TextStyle& style, float width,
                      float height = 0.0f);

    // Renders the text laid out in a box (as Layout). The result is cached: the same text,
    // style, box, scale and locale give back the same surface until the cache evicts it.
    RenderedText Render(std::string_view text, const TextStyle& style, float width,
                        float height = 0.0f, float pixelsPerUnit = 1.0f);

    // A text taller than this many pixels is drawn in bands (RenderBands): no surface grows
    // past what a renderer holds as one texture, and a text of any length (a credit roll)
    // costs only the pixels of the bands on screen.
    static constexpr int BandPixels = 2048;

    // The text laid out in a box (as Render), as bands of whole lines about BandPixels high,
    // each its own surface placed like Render's; only the bands that reach into the rows
    // [visibleTop, visibleBottom) are rendered (canvas units down from the box's top). A
    // text no taller than BandPixels is the one band Render gives. Bands are cached like
    // rendered texts.
    std::vector<RenderedText> RenderBands(std::string_view text, const TextStyle& style,
                                          float width, float height, float pixelsPerUnit,
                                          float visibleTop, float visibleBottom);

    // Rendered texts kept (least recently used go first); 256 by default.
    void SetRenderCacheCapacity(std::size_t capacity);
    std::size_t RenderCacheSize() const;
    // Drops rendered texts, open fonts and loaded manifests (e.g. after the assets change).
    void ClearCaches();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
