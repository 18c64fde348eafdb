/*
 * Checks how a tagged string is cut into spans of one size and colour, and how those sizes carry
 * through to measured text. The tests of Parse and ParseColor call static functions and need no
 * fonts, while the ones on the fixture go through PreferredHeight, PreferredWidth and Layout. A
 * tag that cannot be used is expected back as plain text, so the tests look at the shown
 * characters as closely as at sizes and colours.
 */
#include "platform/text/RichText.h"

#include <string>
#include <vector>

#include "TextFixture.h"

using Platform::Testing::TextTest;

using Platform::Color;
using Platform::Pixel;
using Platform::RichText;

namespace {

// Colours are given in bytes, as the tags write them.
bool SameColor(Color a, Pixel b) {
    // Compares after conversion to bytes, because a colour holds floats and 128/255 has no exact
    // float value.
    return a.ToPixel() == b;
}

}  // namespace

TEST(RichText, SplitsSpansAtSizeAndColorTagsAndRestoresOnClose) {
    const Color white = Color::White();
    // Base size 40, base colour white, markup on. The trace is a at 40, b and c at 70, c in red
    // with alpha 0x80 = 128, d in white again, and e back at 40.
    auto spans = RichText::Parse("a<size=70>b<color=#FF000080>c</color>d</size>e", 40, white, true);
    ASSERT_EQ(spans.size(), 5u);
    std::vector<std::string> texts;
    for (const auto& span : spans) texts.push_back(span.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(spans[0].size, 40);
    EXPECT_EQ(spans[1].size, 70);
    EXPECT_EQ(spans[2].size, 70);
    EXPECT_TRUE(SameColor(spans[2].color, Pixel{255, 0, 0, 128}));
    EXPECT_TRUE(SameColor(spans[3].color, white.ToPixel()));
    EXPECT_EQ(spans[4].size, 40);
}

TEST(RichText, MalformedOrUnknownTagsStayAsText) {
    const Color white = Color::White();
    struct Case {
        std::string input;
        std::string shown;
    };
    // Sizes of zero, below zero or 99999 are refused along with non-numbers. In the doubled
    // bracket case the first < is text and the second opens the tag. A close with no matching open
    // stays visible even inside another open tag, as the last case shows.
    const Case cases[] = {
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-5>x", "<size=-5>x"},
        {"<size=0>x", "<size=0>x"},
        {"<size=99999>x", "<size=99999>x"},
        {"<color=nope>x", "<color=nope>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"</size>x", "</size>x"},
        {"</color>x", "</color>x"},
        {"<b>x</b>", "<b>x</b>"},
        {"<size=12 x", "<size=12 x"},
        {"a < b > c", "a < b > c"},
        {"<<size=50>x</size>", "<x"},
        {"<size=50>x</color></size>", "x</color>"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Joining the spans leaves their number open, so a refused tag may be split from the text
        // after it.
        for (const auto& span : RichText::Parse(c.input, 40, white, true)) shown += span.text;
        EXPECT_EQ(shown, c.shown) << c.input;
    }
    auto off = RichText::Parse("<size=50>x</size>", 40, white, false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].text, "<size=50>x</size>");
    EXPECT_EQ(off[0].size, 40);
}

TEST(RichText, ColorsByNameAndHex) {
    struct Case {
        const char* value;
        Pixel color;
    };
    // Names and hex digits ignore case, six digits mean alpha 255, eight carry their own alpha,
    // and quotes around the value are dropped.
    const Case cases[] = {
        {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},
        {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}},
        {"black", {0, 0, 0, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},
        {"orange", {255, 165, 0, 255}},
        {"RED", {255, 0, 0, 255}},
        {"#1a2B3c", {0x1a, 0x2b, 0x3c, 255}},
        {"#1a2b3c40", {0x1a, 0x2b, 0x3c, 0x40}},
        {"\"#ffffff\"", {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        auto color = RichText::ParseColor(c.value);
        ASSERT_TRUE(color.has_value()) << c.value;
        EXPECT_TRUE(SameColor(*color, c.color)) << c.value;
    }
    // Three, seven and nine digits are refused. The last value has six characters after the #, so
    // a length check alone would let its minus sign through.
    for (const char* bad : {"", "#", "#fff", "#1234567", "#12345678a", "redd", "#-1ffff"})
        EXPECT_FALSE(RichText::ParseColor(bad).has_value()) << bad;
}

TEST_F(TextTest, SizeTagsChangeTheMeasuredHeight) {
    auto style = Style();
    float plain = text->PreferredHeight("Title", style, 0.0f);
    float large = text->PreferredHeight("<size=80>Title</size>", style, 0.0f);
    float mixed =
        text->PreferredHeight("<size=42>Title</size>\n<size=80>Subtitle</size>", style, 0.0f);
    // 80 over the style's 40 is a factor of 2; the band from 1.8 to 2.2 leaves room for rounding
    // in the font's metrics.
    EXPECT_GT(large, plain * 1.8f);
    EXPECT_LT(large, plain * 2.2f);
    // A line's height comes from the size used on it, so the 42 line and the 80 line simply add
    // up.
    EXPECT_FLOAT_EQ(mixed, text->PreferredHeight("<size=42>Title</size>", style, 0.0f) + large);
    EXPECT_GT(text->PreferredWidth("<size=80>Title</size>", style),
              text->PreferredWidth("Title", style) * 1.8f);
    // With markup off the tags are measured as text and the size is the style's.
    style.richText = false;
    auto literal = text->Layout("<size=80>Title</size>", style, 0.0f);
    ASSERT_EQ(literal.lines.size(), 1u);
    EXPECT_EQ(literal.lines[0].text, "<size=80>Title</size>");
    EXPECT_FLOAT_EQ(literal.height, plain);
}

TEST_F(TextTest, CreditMarkupGivesBlankLinesOfTheirSize) {
    auto style = Style();
    // The line feeds at the start and end give empty lines too, which makes six lines in all.
    const std::string credits =
        "\n<size=70>Director</size>\n\n<size=40>Mina Arlo</size>\n<size=40>Teo Vance</size>\n";
    auto layout = text->Layout(credits, style, 900.0f);
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "Director", "", "Mina Arlo", "Teo Vance", ""}));
    // 70 / 40 is 1.75, so 1.6 leaves some slack.
    EXPECT_GT(layout.lines[1].height, layout.lines[3].height * 1.6f);
    EXPECT_EQ(layout.lines[1].runs.at(0).size, 70);
    EXPECT_EQ(layout.lines[3].runs.at(0).size, 40);
}
