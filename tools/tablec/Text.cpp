/*
 * Turns the raw text of source files into trimmed pieces and typed values, and turns texts back
 * into their escaped form. Trim, Split, Words and WithoutByteOrderMark return views into the
 * caller's buffer, so that buffer has to outlive the result; the functions that change characters
 * build new strings. A parser or reader that fails returns nullopt and prints nothing, which
 * leaves the message with its file and line to the caller.
 */
#include "tablec/Text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace TableCompiler {

// A carriage return counts as blank here, a line feed does not. A text of nothing but blanks gives
// an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// N separators give N + 1 parts: "a//b" split at '/' gives "a", "" and "b", and an empty text
// gives one empty part. Cell and answer counts elsewhere rest on this.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Blanks at the end of the text leave i equal to start, which would otherwise add an empty
        // word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // from_chars takes a leading minus but no plus, so "+7" has to lose its sign first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters, as in "12x"; the error test refuses values out of
    // range, such as 2147483648.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseSingle(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // Delays and map positions are plain numbers; infinity or NaN would stall or hide things.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // This step moves onto the letter after the backslash, and the loop's own step then passes
        // it. A backslash at the very end has no letter and makes the text invalid.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

namespace {

// The writers' escapes; a PO string (`quoted`) also escapes carriage returns and quotes.
std::string EscapeText(std::string_view text, bool quoted) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                // Unescape knows neither \r nor \", so outside a PO string both characters pass
                // through as they are; escaped, they would make a text Unescape refuses.
                out += quoted ? "\\r" : "\r";
                break;
            case '"':
                out += quoted ? "\\\"" : "\"";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string Escape(std::string_view text) {
    return EscapeText(text, false);
}

std::string Quote(std::string_view text) {
    return "\"" + EscapeText(text, true) + "\"";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence's last byte is at i + extra and must lie inside the text, so a character
        // cut off at the end is refused before its bytes are read.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (d & 0x3f);
        }
        static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // A value below the minimum for its length is an overlong form: C0 80 decodes to 0, which
        // needs one byte. Surrogates and values above 0x10FFFF are no characters either.
        if (cp < minimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    // Copying an empty file sets the fail bit on text, not on in, so such a file comes back as an
    // empty string and not as nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace TableCompiler
