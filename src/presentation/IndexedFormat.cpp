/*
 * Builds the result in one pass from left to right. Inserted values are not scanned again, so
 * braces inside a value come out unchanged.
 */
#include "presentation/IndexedFormat.h"

#include <vector>

namespace Corvane::Utility {

namespace {

// Reads "{n}" at `open`; returns the index and moves `end` past the "}", or -1.
int ReadPlaceholder(std::string_view format, std::size_t open, std::size_t& end) {
    std::size_t i = open + 1;
    int index = 0;
    bool digits = false;
    // The bound on index keeps it from overflowing: it can reach 9999 at most. "{12345}" stops
    // after 1234, finds a 5 where the brace should be and is rejected.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && index < 1000) {
        index = index * 10 + (format[i] - '0');
        digits = true;
        ++i;
    }
    if (!digits || i >= format.size() || format[i] != '}') return -1;
    end = i + 1;
    return index;
}

}  // namespace

std::string IndexedFormat(std::string_view format, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> args(values);
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not a value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        std::size_t end = 0;
        const int index = c == '{' ? ReadPlaceholder(format, i, end) : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
            out += args[static_cast<std::size_t>(index)];
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Corvane::Utility
