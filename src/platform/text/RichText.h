#pragma once
// The markup a text may carry: <size=N>...</size> and <color=NAME|#RRGGBB|#RRGGBBAA>...
// </color>, nested. Anything else in angle brackets, a malformed value or a closing tag with
// nothing open is shown as it stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

struct TextSpan {
    std::string text;  // UTF-8 as written (not yet normalised)
    float size = 0.0f;
    Color color = Color::White();
};

class RichText {
public:
    // Sizes above this are refused as malformed: a size reaches a font and a surface.
    static constexpr float MaxSize = 1000.0f;

    // Splits a text into spans of one size and colour; adjacent text of the same look is
    // one span. With markup off the whole text is one span.
    static std::vector<TextSpan> Parse(std::string_view text, float size, Color color, bool markup);

    static std::optional<Color> ParseColor(std::string_view value);
    static std::optional<float> ParseSize(std::string_view value);
};

}  // namespace Platform
