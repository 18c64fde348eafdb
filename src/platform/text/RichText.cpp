/*
 * Splits a text with size and color tags into spans that each have one look. RichText::Parse walks
 * from one '<' to the next, giving plain stretches to Parser::Literal and the inside of brackets
 * to Parser::Tag. Tags push to or pop from a stack of sizes and a stack of colours, and literal
 * text takes the look at their tops. Whatever is not a valid tag stays in the text as written.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace Platform {
namespace {

struct NamedColor {
    std::string_view name;
    Pixel color;
};

// The colour names a writer or translator may put in a text, each with the value the name
// is best known by, so a tagged word shows the colour its writer expects.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},          {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},      {"gray", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},     {"maroon", {128, 0, 0, 255}},
    {"navy", {0, 0, 128, 255}},          {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},           {"silver", {192, 192, 192, 255}},
    {"teal", {0, 128, 128, 255}},        {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquoted(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> HexByte(std::string_view two) {
    // from_chars accepts a leading minus sign, so "-1" has to be refused here.
    for (char c : two)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return value;
}

// Looks that draw the same bytes are one look.
bool SameLook(const TextSpan& span, float size, Color color) {
    return span.size == size && span.color.ToPixel() == color.ToPixel();
}

// Sizes and colours nest independently: in "<size=20><color=red>a</size>b" the "b" is back at the
// first size but still red. Both stacks start with the style's own value and never become empty,
// so back() is always valid.
class Parser {
public:
    Parser(float size, Color color) : _sizes{size}, _colors{color} {}

    void Literal(std::string_view text) {
        if (text.empty()) return;
        // A new span starts only when the look changes, so a stray "<" or a tag that repeats the
        // current look does not split the text.
        if (_spans.empty() || !SameLook(_spans.back(), _sizes.back(), _colors.back()))
            _spans.push_back({"", _sizes.back(), _colors.back()});
        _spans.back().text.append(text);
    }

    // Applies the tag between the angle brackets; false when it is not one.
    bool Tag(std::string_view inside) {
        std::string lowered = Lower(inside);
        // A closing tag with nothing open gives false and therefore shows up as text.
        if (lowered == "/size") return Pop(_sizes);
        if (lowered == "/color") return Pop(_colors);
        auto equals = inside.find('=');
        if (equals == std::string_view::npos) return false;
        // Spaces are not trimmed, so "size =20" has the name "size " and is no tag.
        std::string name = Lower(inside.substr(0, equals));
        std::string_view value = inside.substr(equals + 1);
        if (name == "size") {
            auto size = RichText::ParseSize(value);
            if (size) _sizes.push_back(*size);
            return size.has_value();
        }
        if (name == "color") {
            auto color = RichText::ParseColor(value);
            if (color) _colors.push_back(*color);
            return color.has_value();
        }
        return false;
    }

    // Empties the parser's spans, so it is the last call on a parser.
    std::vector<TextSpan> Take() { return std::move(_spans); }

private:
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.size() <= 1) return false;  // the style's own value is never closed
        stack.pop_back();
        return true;
    }

    std::vector<float> _sizes;
    std::vector<Color> _colors;
    std::vector<TextSpan> _spans;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 255 when only six digits are given. "#ff800080" gives 255, 128, 0, 128.
        std::array<int, 4> parts{0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 < hex.size(); ++i) {
            auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            parts[i] = *byte;
        }
        return Color::FromBytes(parts[0], parts[1], parts[2], parts[3]);
    }
    std::string name = Lower(value);
    for (const auto& named : NamedColors)
        if (named.name == name) return Color::FromPixel(named.color);
    return std::nullopt;
}

std::optional<float> RichText::ParseSize(std::string_view value) {
    value = Unquoted(value);
    if (value.empty() || value.size() > 16) return std::nullopt;
    // Lets through only digits and points, since strtof would also take signs, exponents, "inf"
    // and hexadecimal.
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    std::string text(value);
    char* end = nullptr;
    float size = std::strtof(text.c_str(), &end);
    // The end check refuses "1.2.3", where strtof stops after "1.2". A size equal to MaxSize is
    // still accepted.
    if (end != text.c_str() + text.size() || !(size > 0.0f) || size > MaxSize) return std::nullopt;
    return size;
}

std::vector<TextSpan> RichText::Parse(std::string_view text, float size, Color color, bool markup) {
    Parser parser(size, color);
    if (!markup) {
        parser.Literal(text);
        return parser.Take();
    }
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t open = text.find('<', position);
        if (open == std::string_view::npos) {
            parser.Literal(text.substr(position));
            break;
        }
        parser.Literal(text.substr(position, open - position));
        std::size_t close = text.find('>', open + 1);
        std::size_t nextOpen = text.find('<', open + 1);
        // A tag must close before the next '<'. In "a<b<size=20>c" the first '<' is text because
        // another one comes before the '>'. With no further '<', nextOpen is npos, the largest
        // value, so the comparison holds.
        bool tagged = close != std::string_view::npos && close < nextOpen &&
                      parser.Tag(text.substr(open + 1, close - open - 1));
        if (tagged) {
            position = close + 1;
        } else {
            parser.Literal("<");
            // Steps over the '<' alone, so the characters after it are scanned again and a tag
            // among them is still found.
            position = open + 1;
        }
    }
    return parser.Take();
}

}  // namespace Platform
