/*
 * Bad text gives nullopt rather than an exception, so the caller decides whether it is an error.
 * ParsePair cuts with SplitAtCommas and hands each part to ParseInt32. The parts are views into
 * the caller's text and must not outlive it.
 */
#include "chat/ScriptValue.h"

#include <charconv>

namespace Corvane::UI::ScriptValue {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but not a plus; a writer may put either.
    bool explicitPlus = !text.empty() && text.front() == '+';
    if (explicitPlus) text.remove_prefix(1);
    // Without the second test "+-5" would lose its plus and read as -5.
    if (text.empty() || (explicitPlus && text.front() == '-')) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // "12a" yields 12 but stops at the a, so the end test refuses it.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t comma = text.find(',');
        // With no comma left, substr takes the rest, so "" gives one empty part.
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

std::optional<Pair> ParsePair(std::string_view text) {
    auto parts = SplitAtCommas(text);
    if (parts.size() != 2) return std::nullopt;
    auto a = ParseInt32(parts[0]);
    auto b = ParseInt32(parts[1]);
    if (!a || !b) return std::nullopt;
    return Pair{*a, *b};
}

}  // namespace Corvane::UI::ScriptValue
