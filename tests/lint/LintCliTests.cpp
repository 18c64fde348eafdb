// lanternfall-lint as a writer runs it: its exit status, its two formats, its options.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

using Platform::Testing::RunCommand;

namespace {

// LF_BINARY_DIR and LF_SOURCE_DIR must expand to string literals, since the compiler joins each
// with the literal after it.
const std::string Lint = LF_BINARY_DIR "/bin/lanternfall-lint";
const std::string Fixture = LF_SOURCE_DIR "/tests/lint/fixtures/content";

}  // namespace

// Runs the same fixture once per format. Any error in the findings makes the exit status 1,
// whichever format is asked for, and the paths in the output begin with the folder exactly as it
// was passed.
TEST(LintCli, ErrorsFailTheRunAndJsonListsEveryFinding) {
    const auto text = RunCommand(Lint + " --content " + Fixture);
    EXPECT_EQ(text.status, 1) << text.output;
    EXPECT_NE(text.output.find(Fixture + "/chapters/chapter1.chat:25: error: node 10000800: "
                                         "the chat can stop here"),
              std::string::npos)
        << text.output;

    const auto json = RunCommand(Lint + " --content " + Fixture + " --format json");
    EXPECT_EQ(json.status, 1);
    // With exceptions turned off, malformed output gives a discarded value instead of a throw, so
    // the assertion below fails and prints what the command really wrote.
    const auto parsed = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << json.output;
    EXPECT_EQ(parsed["errors"], 13);
    EXPECT_EQ(parsed["warnings"], 8);
    // 13 errors and 8 warnings make 21 findings. This is an assertion because the next line takes
    // the first of them.
    ASSERT_EQ(parsed["findings"].size(), 21u);
    // Findings are sorted by file, so catalogues/End.tsv comes before every file under chapters
    // and translations.
    const auto& first = parsed["findings"][0];
    EXPECT_EQ(first["file"], Fixture + "/catalogues/End.tsv");
    EXPECT_EQ(first["line"], 3);
    EXPECT_EQ(first["severity"], "error");
    EXPECT_EQ(first["rule"], "reference");
}

TEST(LintCli, TheShippedStoryReportsNothingInAnyLanguage) {
    // The sources, every language with translations, and a choice of languages.
    for (const std::string arguments : {"", " --lang KOR JPN", " --lang THA VIE IDN"}) {
        const auto shipped = RunCommand(Lint + arguments);
        EXPECT_EQ(shipped.status, 0) << arguments << shipped.output;
        EXPECT_NE(shipped.output.find("lanternfall-lint: 0 error(s), 0 warning(s)"),
                  std::string::npos)
            << arguments << shipped.output;
    }
    // The three adjacent literals are joined first, then appended to the command.
    const auto built = RunCommand(Lint + " --assets " LF_ASSETS_DIR " --lang THA VIE");
    EXPECT_EQ(built.status, 0) << built.output;
}

TEST(LintCli, WarningsAloneDoNotFailTheRun) {
    // The shipped story with one chapter of Russian gone: it is shown in English, a warning.
    Platform::Testing::TempDirectory dir("lint-fallback");
    // The test works on a copy because it deletes a file, which must not happen in the source
    // tree.
    const std::filesystem::path content = dir.Path() / "content";
    std::filesystem::copy(LF_SOURCE_DIR "/content", content,
                          std::filesystem::copy_options::recursive);
    // The single warning counted below holds only while the shipped story itself reports nothing.
    std::filesystem::remove(content / "translations/RUS/chapter3.po");
    const auto run = RunCommand(Lint + " --content " + content.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("translations/RUS/chapter3.po: warning: there is no translation "
                              "of chapter 3: it is shown in English"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("lanternfall-lint: 0 error(s), 1 warning(s)"), std::string::npos)
        << run.output;
}

TEST(LintCli, BadArgumentsAreRefused) {
    // In order: an unknown format, an unknown language, an option without its value, two inputs
    // that exclude each other, and an unknown option. Status 2 keeps these apart from status 1,
    // which means the lint ran and found errors.
    for (const char* arguments :
         {"--format xml", "--lang XX", "--lang", "--content a --assets b", "--frobnicate"}) {
        const auto run = RunCommand(Lint + " " + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: lanternfall-lint"), std::string::npos) << arguments;
    }
}

TEST(LintCli, AFolderWithoutTablesIsAnError) {
    // The lint looks for tables in the Data folder below the one it is given, so the message names
    // content/Data.
    const auto run = RunCommand(Lint + " --assets " LF_SOURCE_DIR "/content");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("content/Data: error: there are no table files here"),
              std::string::npos)
        << run.output;
}
