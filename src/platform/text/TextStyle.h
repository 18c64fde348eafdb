#pragma once
// How a text is drawn: which font resource, how big, what colour, how it sits in its box.
// All lengths are canvas units (the canvas is 1080 x 1920); a size of 40 is 40 units high.
#include <string>

#include "platform/core/Color.h"

namespace Platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    // A font resource below the asset directory: "Fonts/NotoSans-Bold" names the manifest
    // Fonts/NotoSans-Bold.json, a fallback chain of font files.
    std::string font = "Fonts/NotoSans-Bold";
    float size = 40.0f;
    Color color = Color::White();
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Interprets <size=N>...</size> and <color=...>...</color>; off shows the tags as text.
    bool richText = true;
    // Breaks lines at the box width; off keeps each paragraph on one line.
    bool wrap = true;
    // Multiplies the distance from one line to the next.
    float lineSpacing = 1.0f;

    friend bool operator==(const TextStyle& a, const TextStyle& b) {
        return a.font == b.font && a.size == b.size && a.color == b.color &&
               a.horizontalAlign == b.horizontalAlign && a.verticalAlign == b.verticalAlign &&
               a.richText == b.richText && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
    }
};

}  // namespace Platform
