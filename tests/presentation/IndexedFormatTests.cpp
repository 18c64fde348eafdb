/*
 * Checks that numbered placeholders are replaced by the values given, and that anything that
 * cannot be filled stays in the text as written.
 */
#include <gtest/gtest.h>

#include "presentation/IndexedFormat.h"

using Corvane::Utility::IndexedFormat;

TEST(IndexedFormat, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"{0}: <color={1}>{2}</color>", "Mira: <color=red>-3</color>"},
        {"{2}{2} {0}", "-3-3 Mira"},                 // repeated and out of order
        {"{{0}} is {0}", "{0} is Mira"},             // doubled braces are literal
        {"{3} and {x} and {", "{3} and {x} and {"},  // no value, no index, unclosed
        {"}", "}"},
        {"", ""},
        {"{10}", "{10}"},
    };
    for (const auto& c : cases) {
        // Index 0 is Mira, 1 is red and 2 is -3. Index 10 has no value, so "{10}" stays whole and
        // is not read as 1 followed by a 0.
        EXPECT_EQ(IndexedFormat(c.format, {"Mira", "red", "-3"}), c.expected) << c.format;
    }
}
