// lanternfall-graph as a writer runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

using Platform::Testing::RunCommand;

namespace {

// The directory macros must expand to string literals, since they are joined to the text beside
// them at compile time.
const std::string Graph = LF_BINARY_DIR "/bin/lanternfall-graph";
const std::string Fixtures = LF_SOURCE_DIR "/tests/graph/fixtures";

}  // namespace

TEST(GraphCli, PrintsTheChapterAsDotAndDrawsItAsSvg) {
    const auto dot = RunCommand(Graph + " 1 --content " + Fixtures + "/content");
    EXPECT_EQ(dot.status, 0) << dot.output;
    std::ifstream in(Fixtures + "/chapter1.dot");
    std::stringstream golden;
    golden << in.rdbuf();
    // The whole output is compared byte for byte, so a change to node order, labels or styling in
    // the dot output also needs the golden file updated. The SVG is only searched for a few marks.
    EXPECT_EQ(dot.output, golden.str());

    const auto svg = RunCommand(Graph + " 1 --content " + Fixtures + "/content --format svg");
    EXPECT_EQ(svg.status, 0) << svg.output;
    EXPECT_NE(svg.output.find("<svg"), std::string::npos) << svg.output.substr(0, 400);
    EXPECT_NE(svg.output.find("10000300 Select"), std::string::npos);
    EXPECT_NE(svg.output.find("stroke-dasharray"), std::string::npos)  // the dotted resumes
        << svg.output.substr(0, 400);

    // The shipped story draws too.
    const auto shipped = RunCommand(Graph + " 1");
    // Without --content the tool falls back to its default story, so this run also covers that
    // path.
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("n10000100 -> n10000200"), std::string::npos);
}

TEST(GraphCli, ACoverageFileThatCannotBeReadIsNamedWithItsLine) {
    Platform::Testing::TempDirectory dir("graph-coverage");
    const std::string file = (dir.Path() / "runs.coverage").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(file) << "node 10000100\nnode 10000200 10000300\n";
    const auto bad = RunCommand(Graph + " 1 --content " + Fixtures + "/content --coverage " + file);
    // Status 1 reports input that cannot be used; wrong arguments give 2, as the last test checks.
    // The first line of the file is good and the second has a number too many, hence ":2:".
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find(file + ":2: expected 'node NUMBER'"), std::string::npos)
        << bad.output;
    const auto missing = RunCommand(Graph + " 1 --coverage " + file + ".missing");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read the coverage file"), std::string::npos);
}

TEST(GraphCli, ReadsACoverageFileWithTheExplorersReachableCounts) {
    Platform::Testing::TempDirectory dir("graph-coverage");
    const std::string file = (dir.Path() / "runs.coverage").string();
    std::ofstream(file) << "node 10000100\nedge 10000100->10000200\nreachable nodes 14\n"
                           "reachable answers 5\nreachable endings 3\n";
    const auto run = RunCommand(Graph + " 1 --content " + Fixtures + "/content --coverage " + file);
    EXPECT_EQ(run.status, 0) << run.output;
    // Shows that the reachable lines do not stop the file from being read. The counts themselves
    // are not checked in the output.
    EXPECT_NE(run.output.find("n10000100 -> n10000200"), std::string::npos) << run.output;
}

TEST(GraphCli, BadArgumentsAreRefused) {
    // In turn: no chapter, a chapter number that is not accepted, a word for a number, an unknown
    // format, a second chapter and an unknown option. Each must print the usage and exit with 2.
    for (const char* arguments : {"", "8", "one", "1 --format png", "1 2", "1 --frobnicate"}) {
        const auto run = RunCommand(Graph + " " + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: lanternfall-graph"), std::string::npos) << arguments;
    }
}
