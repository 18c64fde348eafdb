#pragma once
// The argument text of a command slot, read the way the chat script writes it: a decimal
// 32-bit integer (an optional sign, white space around it allowed), or two of them joined by
// a comma ("3,-5": a character and an amount, or two characters).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::UI::ScriptValue {

// The integer the text holds, or nothing for anything else (empty, letters, out of range).
std::optional<std::int32_t> ParseInt32(std::string_view text);

// The text cut at every ",", empty parts included ("1,,2" gives three parts).
std::vector<std::string_view> SplitAtCommas(std::string_view text);

struct Pair {
    std::int32_t a = 0;
    std::int32_t b = 0;
};
// Two integers joined by one comma, or nothing.
std::optional<Pair> ParsePair(std::string_view text);

}  // namespace Corvane::UI::ScriptValue
