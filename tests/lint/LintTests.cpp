// The story lint on its fixture folder (one of each problem, each once at its line), on the
// shipped content and its built tables (nothing a player meets), and on tables with the faults
// a compiler would have refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lint/Lint.h"
#include "support/StarterStory.h"
#include "support/TempDirectory.h"
#include "tablec/Compiler.h"
#include "tables/BinaryWriter.h"
#include "tables/ChatData.h"
#include "tables/ChatLanguage.h"
#include "tables/End.h"
#include "tables/FieldWriter.h"
#include "tables/TagManager.h"

using StoryLint::Finding;
using StoryLint::Severity;

namespace {

// Kept as a path, not a string, because AsExpected makes the reported files relative to it.
const std::filesystem::path Fixture = LF_SOURCE_DIR "/tests/lint/fixtures/content";

// Lints source files, with the layout taken from the built assets, as the fit and layout rules
// need cell sizes and line limits to measure against. No language is chosen here, so the lint's
// default applies.
StoryLint::Report LintContent(const std::filesystem::path& content) {
    StoryLint::Options options;
    options.content = content;
    options.layoutAssets = LF_ASSETS_DIR;
    return StoryLint::Lint(options);
}

// Puts one finding on each line for failure messages, so a mismatch shows the whole list. It has
// its own format with the rule first, and no test compares it with the lint's own Text().
std::string Listed(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += f.file + ":" + std::to_string(f.line) + ": [" + f.rule + "] " + f.message + "\n";
    return text;
}

// A finding as the test expects it: the file below the fixture, the line, the rule, the
// severity.
using Expected = std::tuple<std::string, int, std::string, Severity>;

// Reduces findings to what the fixture test compares and leaves the message out, as the wording
// has its own test. The order is kept, so comparing the result also checks the sorting.
std::vector<Expected> AsExpected(const std::vector<Finding>& findings,
                                 const std::filesystem::path& base) {
    std::vector<Expected> out;
    for (const Finding& f : findings) {
        // This works on the text of the path alone and does not touch the disk, so both paths must
        // start with the same spelling of the base folder.
        const std::string file = std::filesystem::path(f.file).lexically_relative(base).string();
        out.emplace_back(file, f.line, f.rule, f.severity);
    }
    return out;
}

}  // namespace

// The expected list is in report order, by file and then by line, and is compared as a whole: a
// finding that is missing, extra, doubled or out of place fails the test. A change to a fixture
// file that moves its lines must be followed here and in the tests that quote the same line
// numbers.
TEST(StoryLint, FixtureReportsEachProblemOnceAtItsLine) {
    const StoryLint::Report report = LintContent(Fixture);
    const auto findings = report.Findings();
    constexpr Severity E = Severity::Error, W = Severity::Warning;
    const std::string ch1 = "chapters/chapter1.chat", po = "translations/KOR/chapter1.po";
    const std::vector<Expected> expected = {
        {"catalogues/End.tsv", 3, "reference", E},              // resetID names no node
        {"catalogues/Prologue.tsv", 2, "reference", E},         // a page at no node
        {"catalogues/Timeline.tsv", 2, "reference", E},         // a checkpoint at no node
        {ch1, 7, "condition", W},                               // the event is always set before
        {ch1, 10, "condition", W},                              // a statistic above 100
        {ch1, 12, "fit", E},                                    // a word wider than the bubble
        {ch1, 13, "fit", E},                                    // seven lines in a bubble of six
        {ch1, 18, "reference", E},                              // a link to no node
        {ch1, 21, "layout", E},                                 // a position without a cell
        {ch1, 25, "no-ending", E},                              // the chat stops, nothing shown
        {ch1, 27, "ending", W},                                 // a death, and the chat goes on
        {ch1, 32, "unreachable", W},                            // nothing leads there
        {"chapters/chapter2.chat", 3, "link", E},               // into chapter 3
        {"chapters/chapter5.chat", 3, "source", E},             // a value the runner refuses
        {"chapters/chapter5.chat", 5, "source", E},             // two answers for three buttons
        {po, 0, "translation", W},                              // 10000900 has no entry
        {po, 10, "translation", W},                             // fuzzy
        {po, 14, "translation", W},                             // outdated
        {po, 18, "answers", E},                                 // two answers for three buttons
        {po, 22, "fit", E},                                     // a system message of three lines
        {"translations/KOR/chapter7.po", 0, "translation", W},  // no translation at all
    };
    EXPECT_EQ(AsExpected(findings, Fixture), expected) << Listed(findings);
    // The totals must agree with the list above: 13 entries marked E and 8 marked W. The command
    // line test checks the same two numbers in the JSON.
    EXPECT_EQ(report.Errors(), 13u);
    EXPECT_EQ(report.Warnings(), 8u);
}

TEST(StoryLint, FindingsSayWhatIsWrongInTheWritersTerms) {
    const std::string text = LintContent(Fixture).Text();
    const std::string fixture = Fixture.string() + "/";
    const std::string expected[] = {
        "chapters/chapter1.chat:7: warning: node 10000200: 'Contains Event 12' always holds: "
        "event 12 is set on every way here [condition]",
        "chapters/chapter1.chat:10: warning: node 10000300: 'Bigger Character 1,100' never "
        "holds: character 1's statistic is between 0 and 100 here [condition]",
        "chapters/chapter1.chat:12: error: node 10000400: "
        "'Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' is wider than the bubble (720 units)",
        "chapters/chapter1.chat:13: error: node 10000500: the bubble takes 7 lines, more than "
        "the 6 it may (ChatCells.bubble.maxLines) [fit]",
        "chapters/chapter1.chat:21: error: node 10000700: the layout has no name cell 5 (it has "
        "3, numbered from 0) for the node's position [layout]",
        "translations/KOR/chapter1.po:18: error: node 10000600: the choice cell has 3 answer "
        "buttons, but the text has 2 answer(s)",
        "translations/KOR/chapter1.po:22: error: node 10000800: the system message takes 3 "
        "lines, more than the 2 it may (ChatCells.system.maxLines) [fit]",
        "translations/KOR/chapter1.po: warning: \"10000900\" is not translated (" + fixture +
            "chapters/chapter1.chat:26): shown in English [translation]",
    };
    for (const std::string& line : expected)
        EXPECT_NE(text.find(fixture + line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("lanternfall-lint: 13 error(s), 8 warning(s)"), std::string::npos);
}

// Nothing a player meets, in any language: the sources and the tables the build made from them.
TEST(StoryLint, ShippedContentReportsNothing) {
    // Covers the source files first. The second half sets only the tables folder, so the lint
    // reads the built tables instead, and a fault that appears only after compiling would show
    // there.
    const StoryLint::Report sources = LintContent(LF_SOURCE_DIR "/content");
    EXPECT_TRUE(sources.Findings().empty()) << Listed(sources.Findings());

    StoryLint::Options tables;
    tables.tables = LF_ASSETS_DIR;
    const StoryLint::Report built = StoryLint::Lint(tables);
    EXPECT_TRUE(built.Findings().empty()) << Listed(built.Findings());
}

// Findings are added out of order and one of them twice. The two equal errors count as one, so
// Errors() gives 1 and not 2, and three findings remain of the four that were added.
TEST(StoryLint, ReportKeepsAFindingOnceAndSortsByFileAndLine) {
    StoryLint::Report report;
    report.Warning("unreachable", {"b.chat", 9}, "late");
    report.Error("link", {"b.chat", 2}, "early");
    report.Error("link", {"b.chat", 2}, "early");
    report.Warning("translation", {"a.po", 0}, "whole file");
    const auto findings = report.Findings();
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].file, "a.po");
    EXPECT_EQ(findings[1].line, 2);
    EXPECT_EQ(findings[2].line, 9);
    EXPECT_EQ(report.Errors(), 1u);
    EXPECT_EQ(report.Warnings(), 2u);
    EXPECT_NE(report.Text().find("a.po: warning: whole file [translation]\n"
                                 "b.chat:2: error: early [link]\n"),
              std::string::npos)
        << report.Text();
}

namespace {

using Tag = TagManager::Table::Tag;

// Sets only the number, the kind and the links. The command slots keep their defaults until a test
// fills them in.
ChatData Node(std::int32_t id, Tag::NodeType type, std::vector<std::uint32_t> links) {
    ChatData node;
    node.num = id;
    node.type = static_cast<std::int32_t>(type);
    node.nextIndices = std::move(links);
    return node;
}

// Writes the records one after another and adds no count or header of its own. An existing table
// at the path is replaced. With an empty list R cannot be deduced from the argument, so the caller
// has to name it.
template <class R>
void WriteTable(const std::filesystem::path& path, const std::vector<R>& records) {
    Tables::BinaryWriter writer;
    for (const R& record : records) Tables::WriteRecord(record, writer);
    const auto bytes = writer.Take();
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the lint opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The starter story's assets with a chapter 1 that holds records no compiler would have
// written: the game's fonts, layout and pictures, the other tables as built.
class BrokenTables {
public:
    // Links the folders that are only read and copies Data, because the tests overwrite tables
    // there; writing through a link would change the starter assets that other tests share. The
    // member dir has its initializer, so the folder exists before this body runs.
    BrokenTables() {
        const std::filesystem::path& assets = Platform::Testing::StarterAssets;
        for (const char* folder : {"Fonts", "Layout", "Images"})
            std::filesystem::create_directory_symlink(assets / folder, dir / folder);
        // Without the recursive option this copies the files directly inside Data and no
        // subfolders.
        std::filesystem::copy(assets / "Data", dir / "Data");
        // These tables can name chat nodes, and chapter 1 is about to be replaced, so they are
        // emptied to keep their references out of the findings. End serves as the record type for
        // all three, which makes no difference when no record is written.
        for (const char* empty : {"End", "Timeline", "Prologue"})
            WriteTable<End>(dir / "Data" / (std::string(empty) + ".bytes"), {});
    }
    Platform::Testing::TempDirectory dir{"lint-tables"};
};

}  // namespace

// Each of the first four nodes carries a fault, and 10000300 carries two, which gives the five
// findings expected below. The fifth node is sound and gives the chat an ending.
TEST(StoryLint, TablesFromElsewhereAreCheckedForWhatACompilerWouldRefuse) {
    using NodeType = Tag::NodeType;
    // The order matters, as the commands below and the texts further down are matched to nodes by
    // index. 10000200 links to a node that does not exist, 10000300 has two links for three
    // answers, and 10000400 has a kind that is cast from a bare number.
    std::vector<ChatData> nodes = {
        Node(10000100, NodeType::Blank, {10000200, 10000300}),
        Node(10000200, NodeType::SystemMessage, {10009999}),
        Node(10000300, NodeType::Select3, {10000400, 10000500}),
        Node(10000400, static_cast<NodeType>(20), {}),
        Node(10000500, NodeType::SystemMessage, {0}),
    };
    nodes[0].command1 = static_cast<std::int32_t>(Tag::Command::Contains);
    nodes[0].param1 = static_cast<std::int32_t>(Tag::Parameter::Event);
    // The condition needs an event number, and this text cannot be parsed as one.
    nodes[0].value1 = "x";
    nodes[2].command1 = static_cast<std::int32_t>(Tag::Command::Set);
    nodes[2].param1 = static_cast<std::int32_t>(Tag::Parameter::Character);
    // A statistic takes a character and an amount separated by a comma. With one number the
    // command has no effect, which is a warning and not an error.
    nodes[2].value1 = "3";
    // The last node shows a death and then ends, so the chat does not stop there with nothing
    // shown.
    nodes[4].command1 = static_cast<std::int32_t>(Tag::Command::Show);
    nodes[4].param1 = static_cast<std::int32_t>(Tag::Parameter::Death);
    nodes[4].value1 = "5001";
    BrokenTables assets;
    WriteTable(assets.dir / "Data/ChatData1.bytes", nodes);
    std::vector<ChatLanguage> texts;
    // The number of texts so far is the index of the node that the next text belongs to, so this
    // list may not be longer than the nodes. The third text has three answers to match the three
    // buttons, so only the missing link is at fault.
    for (const char* text : {"", "Two.", "A/B/C", "?", "Gone."}) {
        ChatLanguage t;
        t.num = nodes[texts.size()].num;
        t.content = text;
        texts.push_back(t);
    }
    WriteTable(assets.dir / "Data/Chat1ENG.bytes", texts);

    StoryLint::Options options;
    options.tables = assets.dir.Path();
    // Only the English texts were written to go with these nodes, so only English is checked.
    options.languages = std::vector<Corvane::Data::Languages>{Corvane::Data::Languages::ENG};
    const auto findings = StoryLint::Lint(options).Findings();
    // Collected in a set without line numbers, so the order of the findings does not matter here
    // and a repeated one would not show.
    std::set<std::tuple<std::string, Severity, std::string>> got;
    for (const Finding& f : findings) {
        // Every finding must come from the chapter table, so a complaint about the texts or the
        // emptied tables fails the test.
        EXPECT_EQ(std::filesystem::path(f.file).filename(), "ChatData1.bytes") << Listed(findings);
        got.emplace(f.rule, f.severity, f.message);
    }
    // The link in the third message is counted from 0 and the answer from 1: two links are numbers
    // 0 and 1, so answer 3 would need link 2.
    const std::set<std::tuple<std::string, Severity, std::string>> expected = {
        {"value", Severity::Error,
         "node 10000100: 'Contains Event x' the chat stops with \"Cannot parse the value to "
         "int\""},
        {"reference", Severity::Error, "node 10000200: next 10009999 is not a chat node"},
        {"link", Severity::Error, "node 10000300 has no link 2, which the chat takes for answer 3"},
        {"value", Severity::Warning,
         "node 10000300: 'Set Character 3' does nothing: the value is not 'CHARACTER,AMOUNT'"},
        {"source", Severity::Error,
         "node 10000400: kind 20 is not a kind the chat knows; the chat stops here"},
    };
    EXPECT_EQ(got, expected) << Listed(findings);
}
