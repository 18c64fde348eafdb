/*
 * Keeps one screen size and one notch for the whole process and works out the rectangle the notch
 * leaves free. The setters only store values; the safe area is computed anew on each call, so a
 * resize or a new notch shows at the next read. Parsing a notch only returns it; the caller has to
 * set it.
 */
#include "platform/app/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/CanvasFit.h"

namespace Platform {
namespace {

struct ScreenState {
    int width = CanvasWidth;
    int height = CanvasHeight;
    ScreenInsets notch;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Apart from spaces at the ends, the whole part must be one number: "12px" gives nullopt.
std::optional<float> ParseInset(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would spoil the safe-area arithmetic.
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    State().width = std::max(1, widthPixels);
    State().height = std::max(1, heightPixels);
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    // The notch is given on the canvas; the screen shows the canvas scaled uniformly.
    const float scale = static_cast<float>(s.width) / static_cast<float>(CanvasWidth);
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    // The second inset of each pair is limited to what the first left over, so neither side of the
    // result goes below zero. At 540 x 960 the scale is 0.5, and a top inset of 100 gives {0, 0,
    // 540, 910}.
    const float left = std::min(s.notch.left * scale, w);
    const float right = std::min(s.notch.right * scale, w - left);
    const float bottom = std::min(s.notch.bottom * scale, h);
    const float top = std::min(s.notch.top * scale, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Screen::SetNotch(ScreenInsets insets) {
    State().notch = insets;
}

ScreenInsets Screen::Notch() {
    return State().notch;
}

std::optional<ScreenInsets> Screen::ParseNotch(std::string_view text) {
    std::vector<float> parts;
    if (text.find_first_not_of(' ') == std::string_view::npos) return ScreenInsets{};
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma, substr takes all the remaining text; a trailing comma leaves an empty
        // part, which is refused.
        auto value = ParseInset(text.substr(0, comma));
        if (!value) return std::nullopt;
        parts.push_back(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() != 2 && parts.size() != 4) return std::nullopt;
    ScreenInsets insets{parts[0], parts[1]};
    if (parts.size() == 4) {
        insets.left = parts[2];
        insets.right = parts[3];
    }
    return insets;
}

void Screen::ResetForTests() {
    State() = ScreenState{};
}

}  // namespace Platform
