#pragma once
// Lays a text out in lines and runs: markup into spans, NFC normalisation, runs by glyph
// coverage along the font chain and by script, greedy line filling at the break
// opportunities the locale allows, alignment in the box.
#include <string_view>

#include "platform/text/FontCache.h"
#include "platform/text/FontChain.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace Platform {

class TextLayouter {
public:
    TextLayouter(FontCache& fonts, LineBreaker& breaker) : _fonts(fonts), _breaker(breaker) {}

    // Lengths in canvas units, measured with one pixel per unit; a width of 0 or less (or a
    // style without wrapping) keeps paragraphs whole. The box is as high as the text: the
    // text system places a layout in a taller box.
    TextLayout Layout(std::string_view text, const TextStyle& style, const FontChain& chain,
                      std::string_view locale, float width);

    // The distance between lines of the chain's first font at a size.
    float LineHeight(const FontChain& chain, std::string_view locale, float size);

    // The open font that draws a run of a layout at a pixel size.
    TTF_Font* RunFont(const FontChain& chain, const TextRun& run, int pixelSize);

    static int PixelSize(float size);

private:
    FontCache& _fonts;
    LineBreaker& _breaker;
};

}  // namespace Platform
