/*
 * Pins down which strings the two script parsers accept; whatever breaks their rules gives an
 * empty result, not a partly read number.
 */
#include <gtest/gtest.h>

#include "chat/ScriptValue.h"

namespace {

using Corvane::UI::ScriptValue::ParseInt32;
using Corvane::UI::ScriptValue::ParsePair;

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(ScriptValue, ReadsADecimalIntegerWithSignAndWhiteSpace) {
    // White space may surround a number but not split it, and one sign at most may lead. The range
    // is that of 32 bits: 2147483647 is read, while 2147483648 gives nothing instead of wrapping
    // round.
    const IntCase cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"  42\t", 42},
        {"\n-3 ", -3},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const IntCase& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << "'" << c.text << "'";
}

TEST(ScriptValue, APairIsTwoIntegersAroundOneComma) {
    auto pair = ParsePair("3,-5");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->a, 3);
    EXPECT_EQ(pair->b, -5);
    auto spaced = ParsePair(" 2 , 5 ");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->b, 5);
    // Neither side may be empty or lack digits, and a second comma is refused.
    for (const char* bad : {"3", "3,", ",5", "1,2,3", "a,b", "", "1,,2"})
        EXPECT_FALSE(ParsePair(bad)) << "'" << bad << "'";
}

}  // namespace
