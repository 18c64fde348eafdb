#pragma once
// Small text helpers shared by the content readers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TableCompiler {

std::string_view Trim(std::string_view text);
// Splits at every `separator`, keeping empty parts.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Splits at runs of spaces and tabs.
std::vector<std::string_view> Words(std::string_view text);

// A decimal Int32 with an optional sign and nothing else around it.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseSingle(std::string_view text);
std::optional<bool> ParseBoolean(std::string_view text);

// The escapes a writer may use in a text: \n (line break), \t, \\ .
// nullopt for any other backslash sequence.
std::optional<std::string> Unescape(std::string_view text);
std::string Escape(std::string_view text);
// A PO string: in double quotes, with the escapes above and \r and \" as well.
std::string Quote(std::string_view text);

// A text without the UTF-8 byte-order mark that spreadsheet programs and some editors put at
// the start of a file.
std::string_view WithoutByteOrderMark(std::string_view text);

// Calls line(number, text) for every line of a source, numbered from 1, without its line feed
// (and the first without a byte-order mark).
template <class F>
void ForEachLine(std::string_view text, F&& line) {
    int number = 0;
    for (std::string_view rest = WithoutByteOrderMark(text); !rest.empty();) {
        const auto end = rest.find('\n');
        line(++number, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
}

bool IsValidUtf8(std::string_view text);

// A whole file's bytes as text; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace TableCompiler
