/*
 * Exercises the compiler's text readers on literal input: PO translations, TSV tables, numbers and
 * UTF-8. The two file parsers take the text, a file name used in messages, and a Diagnostics that
 * collects errors. They treat bad input differently: a malformed PO file gives no result at all,
 * while a TSV table comes back with its good rows and one error for each bad one.
 */
#include <gtest/gtest.h>

#include "tablec/PoFile.h"
#include "tablec/Text.h"
#include "tablec/Tsv.h"

using namespace TableCompiler;

TEST(PoFile, ReadsEntriesWithContinuationsEscapesAndFlags) {
    Diagnostics d;
    const auto po = ParsePo(
        "# translator comment\n"
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "#. note\n#: chapters/chapter1.chat:3\nmsgctxt \"10000100\"\nmsgid "
        "\"\"\n\"Two\\n\"\n\"lines \\\"quoted\\\"\"\n"
        "msgstr \"둘\\n줄\"\n"
        "#, fuzzy\nmsgctxt \"10000200\"\nmsgid \"x\"\nmsgstr \"y\"\n"
        "#~ msgctxt \"1\"\n#~ msgid \"old\"\n#~ msgstr \"옛\"\n",
        "k.po", d);
    ASSERT_TRUE(po) << (d.Errors().empty() ? "" : d.Errors()[0]);
    // The text holds four entries, but the header with its empty msgid and the "#~" entry are left
    // out.
    ASSERT_EQ(po->entries.size(), 2u);
    EXPECT_EQ(po->entries[0].context, "10000100");
    EXPECT_EQ(po->entries[0].id, "Two\nlines \"quoted\"");
    EXPECT_EQ(po->entries[0].str, "둘\n줄");
    EXPECT_EQ(po->entries[0].line, 8);
    EXPECT_FALSE(po->entries[0].fuzzy);
    // A fuzzy entry is kept and only flagged, so whoever uses the entries has to look at the flag.
    EXPECT_TRUE(po->entries[1].fuzzy);
}

TEST(PoFile, ReportsMalformedLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\n", "k.po:3:"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"\\q\"\n", "unknown escape"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "plural"},
        {"msgctxt \"1\"\nmsgstr \"b\"\n", "msgstr without a msgid"},
        {"msgctxt \"1\"\nmsgid \"a\"\n\nmsgctxt \"2\"\nmsgid \"b\"\nmsgstr \"\"\n",
         "k.po:1: error: entry without msgstr"},
        {"hello\n", "unknown keyword 'hello'"},
        {"msgctxt \"1\"\nmsgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n",
         "k.po:3: error: two msgid lines in one entry"},
    };
    for (const auto& [text, expected] : cases) {
        Diagnostics d;
        EXPECT_FALSE(ParsePo(text, "k.po", d).has_value()) << text;
        // Stops the test before Errors()[0] would index an empty list.
        ASSERT_FALSE(d.Errors().empty()) << text;
        EXPECT_NE(d.Errors()[0].find(expected), std::string::npos) << d.Errors()[0];
    }
}

TEST(PoFile, TemplatesReadBackAsTheyWereWritten) {
    std::vector<PoEntry> entries(2);
    entries[0].context = "10000100";
    entries[0].id = "A \"quote\"\nand a second line";
    entries[0].comment = "2 answers";
    entries[1].context = "58";
    entries[1].id = "{0} <color={1}>{2}</color>";
    const std::string pot = WritePot("Title", entries);
    Diagnostics d;
    const auto back = ParsePo(pot, "t.pot", d);
    ASSERT_TRUE(back);
    // The title passed to WritePot does not come back as an entry.
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->entries[0].id, entries[0].id);
    EXPECT_EQ(back->entries[1].id, entries[1].id);
    // An empty msgstr is a valid, untranslated entry, unlike a missing one, which is an error.
    EXPECT_EQ(back->entries[1].str, "");
}

TEST(Tsv, ChecksCellCountsAndEscapes) {
    Diagnostics d;
    const auto table = ParseTsv("# comment\na\tb\n1\ttwo\\nlines\n\n1\t2\t3\n1\t\\x\n", "x.tsv", d);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0].cells[1], "two\nlines");
    // Comment and blank lines count towards line numbers: the comment is 1, the header 2, this row
    // 3, and the two bad rows 5 and 6.
    EXPECT_EQ(table->rows[0].line, 3);
    ASSERT_EQ(d.Errors().size(), 2u);
    EXPECT_NE(d.Errors()[0].find("x.tsv:5: error: 3 cells where the header names 2"),
              std::string::npos);
    EXPECT_NE(d.Errors()[1].find("x.tsv:6: error: bad escape"), std::string::npos);
}

TEST(Text, ParsesNumbersStrictly) {
    EXPECT_EQ(ParseInt32("-12"), -12);
    EXPECT_EQ(ParseInt32("+7"), 7);
    // 2147483648 is one more than an int32 can hold; it must be refused, not wrapped or clamped.
    for (const char* bad : {"", "1.5", "12a", "2147483648", " 1"})
        EXPECT_FALSE(ParseInt32(bad)) << bad;
    EXPECT_EQ(ParseSingle("0.557"), 0.557f);
    // A delay or a map position must be a finite number: "inf" would hold the chat for good.
    for (const char* bad : {"fast", "inf", "-inf", "nan", "infinity", "1e39"})
        EXPECT_FALSE(ParseSingle(bad)) << bad;
    EXPECT_TRUE(IsValidUtf8("한국어 ok"));
    // A lead byte that promises a second byte, with the text ending before it.
    EXPECT_FALSE(IsValidUtf8("\xc3"));
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));      // overlong
}
