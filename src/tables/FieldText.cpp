/*
 * Turns floats and strings into the text that FieldTextCollector stores beside each field's name.
 */
#include "tables/FieldText.h"

#include <charconv>
#include <cstdio>

namespace Tables {

std::string FormatSingle(float value) {
    // The shortest text that reads back as the same float, so dumps and compiled tables agree.
    char buffer[32];
    // to_chars writes no terminating zero, so result.ptr marks where the text ends: 0.1f gives the
    // three characters 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\r':
                quoted += "\\r";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there, count as below 0x20 and be escaped instead of copied unchanged.
                // Byte 0x07 becomes \x07.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
                    quoted += hex;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace Tables
