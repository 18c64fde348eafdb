/*
 * Lays out paragraphs in several scripts and checks where lines break, which font file, face and
 * script the runs get, and how widths, heights and alignment add up. Most tests build a style,
 * call Layout on the fixture's text system and join the line texts again to prove that no
 * character was lost. PreferredWidth and PreferredHeight are held to the same numbers as Layout.
 * Tests that depend on the language set the locale before laying out. The helpers below turn UTF-8
 * into code points where a line's first or last character matters.
 */
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextFixture.h"

using Platform::Testing::TextTest;
namespace Samples = Platform::Testing::Samples;

using Platform::HorizontalAlign;
using Platform::TextLayout;
using Platform::VerticalAlign;

namespace {

// ICU stores UTF-16, so moveIndex32 is needed to step over a surrogate pair as one character. A
// plain i + 1 would land on the pair's second half and push the same character twice.
std::u32string Utf32(const std::string& utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    std::u32string out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        out.push_back(static_cast<char32_t>(text.char32At(i)));
    return out;
}

// Going byte by byte works for UTF-8, as no byte of a multi-byte character equals the space, 0x20.
std::string WithoutSpaces(const std::string& utf8) {
    std::string out;
    std::copy_if(utf8.begin(), utf8.end(), std::back_inserter(out),
                 [](char c) { return c != ' '; });
    return out;
}

// The separator goes between lines, not after the last: lines "A" and "b" with "|" give "A|b".
std::string Joined(const TextLayout& layout, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        out += (i ? separator : "") + layout.lines[i].text;
    return out;
}

// NFD splits a letter from its marks: U+1EBF, for instance, becomes e, U+0302 and U+0301.
std::string Decomposed(const std::string& utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    std::string out;
    nfd->normalize(icu::UnicodeString::fromUTF8(utf8), status).toUTF8String(out);
    EXPECT_TRUE(U_SUCCESS(status));
    return out;
}

bool IsThaiFollowing(char32_t c) {  // vowels and marks that cannot begin a line
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E45 && c <= 0x0E4E);
}

// These five vowels are written before the consonant they belong to, so a line ending in one would
// tear the syllable apart.
bool IsThaiLeadingVowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}

// Checks that a line fits, does not start left of its box, and is exactly as wide as its runs
// together. A line without runs must therefore have width 0.
void ExpectLinesWithin(const TextLayout& layout, float width) {
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, width) << line.text;
        EXPECT_GE(line.x, 0.0f) << line.text;
        float runs = 0.0f;
        for (const auto& run : line.runs) runs += run.width;
        EXPECT_FLOAT_EQ(runs, line.width) << line.text;
    }
}

}  // namespace

TEST_F(TextTest, ParagraphsInEveryScriptWrapWithinTheWidth) {
    struct Case {
        const char* locale;
        std::string font;
        // A reference is enough here, since the samples live at namespace scope and outlast the
        // table.
        const std::string& sample;
    };
    const Case cases[] = {
        {"en", "Fonts/NotoSans-Bold", Samples::English},
        {"ko", "Fonts/NotoSans-Bold", Samples::Korean},
        {"ja", "Fonts/Boku2-Bold", Samples::Japanese},
        {"th", "Fonts/NotoSansThai-Bold", Samples::Thai},
        {"vi", "Fonts/RobotoCondensed-Regular", Samples::Vietnamese},
        {"ru", "Fonts/NotoSans-Bold", Samples::Russian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        text->SetLocale(c.locale);
        auto style = Style(c.font);
        float unwrapped = text->PreferredWidth(c.sample, style);
        // A bubble sized to its text's preferred width keeps the text on one line.
        EXPECT_FLOAT_EQ(text->PreferredHeight(c.sample, style, unwrapped),
                        text->PreferredHeight(c.sample, style, 0.0f));
        EXPECT_EQ(text->Layout(c.sample, style, unwrapped).lines.size(), 1u);
        for (float width : {300.0f, 451.0f, 700.0f}) {
            // Makes sure that the width really forces a wrap; otherwise the check for two lines
            // would mean nothing.
            ASSERT_GT(unwrapped, width);
            auto layout = text->Layout(c.sample, style, width);
            EXPECT_GE(layout.lines.size(), 2u) << width;
            ExpectLinesWithin(layout, width);
            // Only spaces at the breaks are dropped; nothing is lost or repeated.
            EXPECT_EQ(WithoutSpaces(Joined(layout, "")), WithoutSpaces(c.sample)) << width;
            // Measuring and laying out must agree at the same width, or a box sized by the first
            // would not fit the second.
            EXPECT_FLOAT_EQ(text->PreferredHeight(c.sample, style, width), layout.height);
        }
    }
}

TEST_F(TextTest, EnglishBreaksOnlyAtSpacesAndFillsLines) {
    auto style = Style();
    const float width = 500.0f;
    auto layout = text->Layout(Samples::English, style, width);
    ASSERT_GE(layout.lines.size(), 3u);
    // Joining with one space gives back the sample only if each break fell on a space and dropped
    // just that one.
    EXPECT_EQ(Joined(layout, " "), Samples::English);
    // Greedy filling: the next line's first word would not have fitted.
    for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
        // When the next line is a single word, find returns npos and substr takes the whole line.
        const std::string& next = layout.lines[i + 1].text;
        std::string candidate = layout.lines[i].text + " " + next.substr(0, next.find(' '));
        EXPECT_GT(text->PreferredWidth(candidate, style), width) << candidate;
    }
}

TEST_F(TextTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
    auto style = Style();
    auto layout = text->Layout("Supercalifragilisticexpialidocious", style, 200.0f);
    ASSERT_GE(layout.lines.size(), 3u);
    ExpectLinesWithin(layout, 200.0f);
    EXPECT_EQ(Joined(layout, ""), "Supercalifragilisticexpialidocious");
    // Every line but the word's last says that it was cut, so a writer's check can tell.
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        EXPECT_EQ(layout.lines[i].cutInsideWord, i + 1 < layout.lines.size()) << i;
    // The same width, but these breaks fall at spaces, so the flag must stay off although the text
    // wraps.
    auto words = text->Layout("Super cali fragilistic", style, 200.0f);
    ASSERT_GE(words.lines.size(), 2u);
    for (const auto& line : words.lines) EXPECT_FALSE(line.cutInsideWord) << line.text;
    // Narrower than any character: one character a line, and the layout still ends.
    auto narrow = text->Layout("Ab cd", style, 1.0f);
    // The space between the words vanishes at the break instead of taking a line of its own, which
    // leaves four lines, not five.
    EXPECT_EQ(Joined(narrow, "|"), "A|b|c|d");
}

TEST_F(TextTest, ThaiWrapsInsideARunWithoutSpacesAndIsShapedAsThai) {
    text->SetLocale("th");
    auto style = Style("Fonts/NotoSansThai-Bold");
    ASSERT_EQ(Samples::Thai.find(' '), std::string::npos);
    // Steps from 250 to 620, eleven widths in all, so that the breaks land at different places in
    // the text.
    for (float width = 250.0f; width <= 650.0f; width += 37.0f) {
        auto layout = text->Layout(Samples::Thai, style, width);
        ASSERT_GE(layout.lines.size(), 2u) << width;
        ExpectLinesWithin(layout, width);
        for (const auto& line : layout.lines) {
            auto chars = Utf32(line.text);
            // Stops the test here, because front and back on an empty string are undefined.
            ASSERT_FALSE(chars.empty());
            EXPECT_FALSE(IsThaiFollowing(chars.front())) << line.text;
            EXPECT_FALSE(IsThaiLeadingVowel(chars.back())) << line.text;
            for (const auto& run : line.runs) {
                EXPECT_EQ(run.script, "Thai") << run.text;
                EXPECT_EQ(run.fontFile, "NotoSansThai-Bold.ttf") << run.text;
            }
        }
    }
}

TEST_F(TextTest, ThaiBorrowsDigitsAndPunctuationFromTheChain) {
    text->SetLocale("th");
    auto layout = text->Layout("ราคา 120 บาท!", Style("Fonts/NotoSansThai-Bold"), 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    // Each list collects the font of every run that holds the text. Comparing with a list of one
    // therefore also demands that exactly one run holds it.
    std::vector<std::string> digitFonts, thaiFonts;
    for (const auto& run : layout.lines[0].runs) {
        if (run.text.find("120") != std::string::npos) digitFonts.push_back(run.fontFile);
        if (run.text.find("ราคา") != std::string::npos) thaiFonts.push_back(run.fontFile);
    }
    EXPECT_EQ(digitFonts, std::vector<std::string>{"NotoSans-Bold.ttf"});
    EXPECT_EQ(thaiFonts, std::vector<std::string>{"NotoSansThai-Bold.ttf"});
}

TEST_F(TextTest, TheThaiFontNamesEveryLanguage) {
    // The language list draws every language's own name in the Thai font.
    struct Case {
        const char* name;
        const char* file;
    };
    // Names the Thai font lacks are expected from the CJK collection or, for Latin and Cyrillic,
    // from NotoSans-Bold.
    const Case cases[] = {
        {"ภาษาไทย", "NotoSansThai-Bold.ttf"}, {"한국어", "NotoSansCJK-Bold.ttc"},
        {"日本語", "NotoSansCJK-Bold.ttc"},   {"繁體中文", "NotoSansCJK-Bold.ttc"},
        {"English", "NotoSans-Bold.ttf"},     {"Русский", "NotoSans-Bold.ttf"},
        {"Tiếng Việt", "NotoSans-Bold.ttf"},  {"Türkçe", "NotoSans-Bold.ttf"}};
    for (const auto& c : cases) {
        auto layout = text->Layout(c.name, Style("Fonts/NotoSansThai-Bold"), 0.0f);
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        for (const auto& run : layout.lines[0].runs)
            if (run.text != " ") {
                EXPECT_EQ(run.fontFile, c.file) << c.name << ": " << run.text;
            }
    }
}

TEST_F(TextTest, JapaneseLinesKeepTheLineStartRules) {
    text->SetLocale("ja");
    auto style = Style("Fonts/Boku2-Bold");
    // Closing marks, the long vowel mark and small kana, none of which may open a line under
    // Japanese line breaking rules.
    const std::u32string neverFirst = U"。、」）？！ーっゃゅょッャュョァィゥェォ";
    const std::string chatter =
        "ちょっと待ってください。コーヒーを飲みますか？「こんにちは」と彼女は言った。"
        "キャンプファイヤーのそばで、ジョッキを持ったまま、ずっとしゃべっていた。";
    for (const std::string* sample : {&Samples::Japanese, &chatter}) {
        // Small steps of 20 move the break along the text, so that many different characters come
        // up as candidates for a line start.
        for (float width = 160.0f; width <= 900.0f; width += 20.0f) {
            auto layout = text->Layout(*sample, style, width);
            ExpectLinesWithin(layout, width);
            // These texts hold no spaces, so nothing may be dropped and the lines must join to the
            // exact input.
            EXPECT_EQ(Joined(layout, ""), *sample);
            // Starts at 1 because the first line opens with the text itself, not after a break.
            for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                // auto copies the character, so it stays valid after the temporary string is gone.
                auto first = Utf32(layout.lines[i].text).front();
                EXPECT_EQ(neverFirst.find(first), std::u32string::npos)
                    << width << ": " << layout.lines[i].text;
            }
        }
    }
}

TEST_F(TextTest, KoreanBreaksBetweenWords) {
    text->SetLocale("ko");
    auto style = Style();
    for (float width = 250.0f; width <= 700.0f; width += 41.0f) {
        auto layout = text->Layout(Samples::Korean, style, width);
        ASSERT_GE(layout.lines.size(), 2u) << width;
        ExpectLinesWithin(layout, width);
        // One space restores the sample, so no break fell inside a word at these widths.
        EXPECT_EQ(Joined(layout, " "), Samples::Korean) << width;
    }
    // A word wider than the line is still cut to fit.
    auto narrow = text->Layout("도착했습니다", style, 90.0f);
    EXPECT_GE(narrow.lines.size(), 2u);
    ExpectLinesWithin(narrow, 90.0f);
}

TEST_F(TextTest, KoreanInTheLatinFontUsesTheRegionalCjkFace) {
    struct Case {
        const char* locale;
        int face;
    };
    // The number is the index of a face within the .ttc collection. zh-TW names no script, yet
    // must give the same face as zh-Hant, and a locale outside the CJK languages, such as en, gets
    // face 0.
    for (auto [locale, face] : {Case{"ko", 1}, Case{"ja", 0}, Case{"zh-Hant", 3}, Case{"zh-TW", 3},
                                Case{"zh-Hans", 2}, Case{"en", 0}}) {
        text->SetLocale(locale);
        auto layout = text->Layout("Hi 안녕하세요", Style(), 0.0f);
        ASSERT_EQ(layout.lines.size(), 1u) << locale;
        const auto& runs = layout.lines[0].runs;
        ASSERT_EQ(runs.size(), 2u) << locale;
        EXPECT_EQ(runs[0].fontFile, "NotoSans-Bold.ttf");
        EXPECT_EQ(runs[0].script, "Latn");
        // The run holds no leading space, so with two runs in total the space stays with the Latin
        // one.
        EXPECT_EQ(runs[1].text, "안녕하세요");
        EXPECT_EQ(runs[1].fontFile, "NotoSansCJK-Bold.ttc");
        EXPECT_EQ(runs[1].faceIndex, face) << locale;
        EXPECT_EQ(runs[1].script, "Hang");
        EXPECT_GT(runs[1].width, 0.0f);
        // Runs are laid end to end, with no gap between the two fonts.
        EXPECT_FLOAT_EQ(runs[1].x, runs[0].x + runs[0].width);
    }
}

TEST_F(TextTest, TheJapaneseFontKeepsItsJapaneseFaceInAnyLocale) {
    text->SetLocale("ko");
    auto layout = text->Layout("夜は静か", Style("Fonts/Boku2-Bold"), 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    // Kanji and kana are different scripts but share one run here. The face must be 0, where the
    // Latin font takes face 1 in this same locale.
    ASSERT_EQ(layout.lines[0].runs.size(), 1u);
    EXPECT_EQ(layout.lines[0].runs[0].faceIndex, 0);
}

TEST_F(TextTest, DecomposedVietnameseLaysOutAsPrecomposed) {
    text->SetLocale("vi");
    std::string decomposed = Decomposed(Samples::Vietnamese);
    // Without this the test could end up comparing a text with itself.
    ASSERT_NE(decomposed, Samples::Vietnamese);
    for (const char* font : {"Fonts/RobotoCondensed-Regular", "Fonts/NotoSans-Bold"}) {
        auto style = Style(font);
        auto expected = text->Layout(Samples::Vietnamese, style, 420.0f);
        auto actual = text->Layout(decomposed, style, 420.0f);
        ASSERT_EQ(actual.lines.size(), expected.lines.size()) << font;
        for (std::size_t i = 0; i < actual.lines.size(); ++i) {
            // The line text must match as well as the width, so both spellings come out of Layout
            // as the same bytes.
            EXPECT_EQ(actual.lines[i].text, expected.lines[i].text);
            EXPECT_FLOAT_EQ(actual.lines[i].width, expected.lines[i].width);
        }
        // Marks left on their own could be borrowed from another font, which would split the line
        // into more runs.
        EXPECT_EQ(actual.lines[0].runs.size(), 1u) << "one font draws it all: " << font;
    }
}

TEST_F(TextTest, PreferredSizeFollowsLinesAndWidth) {
    auto style = Style();
    float lineHeight = text->LineHeight(style);
    ASSERT_GT(lineHeight, 40.0f);
    float a = text->PreferredWidth("Short", style);
    float b = text->PreferredWidth("A much longer line", style);
    // The widest line decides, and the empty line after the last line feed adds nothing to the
    // width.
    EXPECT_FLOAT_EQ(text->PreferredWidth("Short\nA much longer line\n", style), std::max(a, b));
    EXPECT_FLOAT_EQ(text->PreferredHeight("Short", style, 0.0f), lineHeight);
    // A trailing line feed starts an empty line that still takes its height.
    EXPECT_FLOAT_EQ(text->PreferredHeight("Short\n", style, 0.0f), 2 * lineHeight);
    EXPECT_FLOAT_EQ(text->PreferredHeight(Samples::English, style, b),
                    text->Layout(Samples::English, style, b).lines.size() * lineHeight);
    float wide = text->PreferredWidth(Samples::English, style);
    EXPECT_FLOAT_EQ(text->PreferredHeight(Samples::English, style, wide), lineHeight);
    // Half the width needs at least two lines; 1.5 sits between one line height and two, so
    // rounding cannot blur the result.
    EXPECT_GT(text->PreferredHeight(Samples::English, style, wide / 2), 1.5f * lineHeight);
    // Without wrapping the width does not break lines.
    style.wrap = false;
    EXPECT_FLOAT_EQ(text->PreferredHeight(Samples::English, style, wide / 2), lineHeight);
    // Empty text has no line at all, unlike "Short\n", whose empty last line counts.
    EXPECT_EQ(text->Measure("", style, 100.0f).height, 0.0f);
}

TEST_F(TextTest, LinesAreAlignedInTheirBox) {
    auto style = Style();
    style.lineSpacing = 1.5f;
    const std::string twoLines = "Wide line here\nNarrow";
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
    };
    for (auto [horizontal, vertical] : {Case{HorizontalAlign::Left, VerticalAlign::Top},
                                        Case{HorizontalAlign::Center, VerticalAlign::Middle},
                                        Case{HorizontalAlign::Right, VerticalAlign::Bottom}}) {
        style.horizontalAlign = horizontal;
        style.verticalAlign = vertical;
        auto layout = text->Layout(twoLines, style, 800.0f, 600.0f);
        ASSERT_EQ(layout.lines.size(), 2u);
        const auto& narrow = layout.lines[1];
        float room = 800.0f - narrow.width;
        float expectedX = horizontal == HorizontalAlign::Left     ? 0.0f
                          : horizontal == HorizontalAlign::Center ? room / 2
                                                                  : room;
        EXPECT_FLOAT_EQ(narrow.x, expectedX);
        // Run positions already include the alignment offset and are measured from the box, not
        // from the line.
        EXPECT_FLOAT_EQ(narrow.runs.front().x, expectedX);
        float lineHeight = layout.lines[0].height;
        // Spacing stretches the step from one line to the next but not the last line, so two lines
        // of height h take 2.5h, not 3h.
        EXPECT_FLOAT_EQ(layout.height, lineHeight * 1.5f + narrow.height);
        EXPECT_FLOAT_EQ(narrow.y - layout.lines[0].y, lineHeight * 1.5f);
        float top = layout.lines[0].y;
        // The block moves as a whole: a layout 150 high in the 600 box starts at 0, 225 or 450.
        float expectedTop = vertical == VerticalAlign::Top      ? 0.0f
                            : vertical == VerticalAlign::Middle ? (600.0f - layout.height) / 2
                                                                : 600.0f - layout.height;
        EXPECT_FLOAT_EQ(top, expectedTop);
        // The baseline is measured from the box as well, which is why it is compared with y and
        // not with 0.
        EXPECT_GT(narrow.baseline, narrow.y);
        EXPECT_LT(narrow.baseline, narrow.y + narrow.height);
    }
}

TEST_F(TextTest, UnsafeOrUnknownFontNamesAreNoFont) {
    // Covers steps up with .., an absolute path, a backslash and a file that is not there; the
    // result must be the same for each.
    for (const char* name : {"../Fonts/NotoSans-Bold", "/etc/fonts/fonts", "Fonts/../../x",
                             "Fonts\\NotoSans-Bold", "Fonts/Missing", ""}) {
        EXPECT_FALSE(text->HasFont(name)) << name;
        auto style = Style(name);
        // No other font steps in for a name that is refused: the width is 0, there are no lines
        // and the surface is null.
        EXPECT_EQ(text->PreferredWidth("Hello", style), 0.0f) << name;
        EXPECT_TRUE(text->Layout("Hello", style, 100.0f).lines.empty()) << name;
        EXPECT_EQ(text->Render("Hello", style, 100.0f).surface, nullptr) << name;
    }
    // Shows that the assets are in place, so the refusals above come from the names themselves.
    for (const char* name : {"Fonts/NotoSans-Bold", "Fonts/NotoSansThai-Bold",
                             "Fonts/RobotoCondensed-Regular", "Fonts/Boku2-Bold"})
        EXPECT_TRUE(text->HasFont(name)) << name;
}
