// lanternfall-lint as a writer runs it: its exit status, its two formats, its options.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/CommandRun.h"

using Platform::Testing::RunCommand;

namespace {

const std::string Lint = LF_BINARY_DIR "/bin/lanternfall-lint";
const std::string Fixture = LF_SOURCE_DIR "/tests/lint/fixtures/content";

}  // namespace

TEST(LintCli, ErrorsFailTheRunAndJsonListsEveryFinding) {
    const auto text = RunCommand(Lint + " --content " + Fixture);
    EXPECT_EQ(text.status, 1) << text.output;
    EXPECT_NE(text.output.find(Fixture + "/chapters/chapter1.chat:25: error: node 10000800: "
                                         "the chat can stop here"),
              std::string::npos)
        << text.output;

    const auto json = RunCommand(Lint + " --content " + Fixture + " --format json");
    EXPECT_EQ(json.status, 1);
    const auto parsed = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << json.output;
    EXPECT_EQ(parsed["errors"], 13);
    EXPECT_EQ(parsed["warnings"], 8);
    ASSERT_EQ(parsed["findings"].size(), 21u);
    const auto& first = parsed["findings"][0];
    EXPECT_EQ(first["file"], Fixture + "/catalogues/End.tsv");
    EXPECT_EQ(first["line"], 3);
    EXPECT_EQ(first["severity"], "error");
    EXPECT_EQ(first["rule"], "reference");
}

TEST(LintCli, TheShippedStoryPassesAndWarningsDoNotFail) {
    // Every language passes; the only warnings are the chapters of the languages whose story is
    // not translated yet and is shown in English.
    const auto shipped = RunCommand(Lint);
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_NE(shipped.output.find(" 0 error(s), "), std::string::npos) << shipped.output;
    std::size_t lineStart = 0, warnings = 0;
    while (lineStart < shipped.output.size()) {
        const auto lineEnd = shipped.output.find('\n', lineStart);
        const auto line = shipped.output.substr(lineStart, lineEnd - lineStart);
        if (line.find(": warning: ") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.find(": warning: there is no translation of chapter "),
                      std::string::npos)
                << line;
        }
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    EXPECT_NE(shipped.output.find(" " + std::to_string(warnings) + " warning(s)"),
              std::string::npos)
        << shipped.output;
    // The languages the whole story is translated into lint clean.
    const auto complete = RunCommand(Lint + " --lang KOR JPN ESP FRE");
    EXPECT_EQ(complete.status, 0) << complete.output;
    EXPECT_NE(complete.output.find("0 error(s), 0 warning(s)"), std::string::npos)
        << complete.output;
    // Asking for a language without story translations only warns that it has none.
    const auto chinese = RunCommand(Lint + " --lang CNT KOR");
    EXPECT_EQ(chinese.status, 0) << chinese.output;
    EXPECT_NE(chinese.output.find("translations/CNT/chapter1.po: warning: there is no "
                                  "translation of chapter 1"),
              std::string::npos)
        << chinese.output;
    const auto built = RunCommand(Lint + " --assets " LF_ASSETS_DIR " --lang THA VIE");
    EXPECT_EQ(built.status, 0) << built.output;
}

TEST(LintCli, BadArgumentsAreRefused) {
    for (const char* arguments :
         {"--format xml", "--lang XX", "--lang", "--content a --assets b", "--frobnicate"}) {
        const auto run = RunCommand(Lint + " " + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: lanternfall-lint"), std::string::npos) << arguments;
    }
}

TEST(LintCli, AFolderWithoutTablesIsAnError) {
    const auto run = RunCommand(Lint + " --assets " LF_SOURCE_DIR "/content");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("content/Data: error: there are no table files here"),
              std::string::npos)
        << run.output;
}
