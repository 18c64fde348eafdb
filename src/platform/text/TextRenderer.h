#pragma once
// Draws a laid-out text into an RGBA surface, one shaped run at a time.
#include "platform/core/Surface.h"
#include "platform/text/FontChain.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/TextSystem.h"

namespace Platform {

class TextRenderer {
public:
    // Surfaces are kept below this many pixels a side; what lies beyond is cut off.
    static constexpr int MaxSide = 16384;

    explicit TextRenderer(TextLayouter& layouter) : _layouter(layouter) {}

    RenderedText Render(const TextLayout& layout, const FontChain& chain, float pixelsPerUnit);

private:
    TextLayouter& _layouter;
};

}  // namespace Platform
