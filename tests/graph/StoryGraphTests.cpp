// The DOT of a small fixture chapter is kept as a golden file: a change that alters the graph
// shows here with the first line that differs. After an intended change, refresh it with
//     LF_UPDATE_GOLDEN=1 build/dev/tests/graph_tests --gtest_filter='StoryGraph.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "graph/StoryGraph.h"
#include "tablec/SourceReader.h"

namespace {

const std::string Fixtures = LF_SOURCE_DIR "/tests/graph/fixtures";

std::string Graph(const StoryTools::Coverage* coverage) {
    TableCompiler::Diagnostics diagnostics;
    const auto sources = TableCompiler::ReadSources(Fixtures + "/content", diagnostics);
    return StoryGraph::ChapterDot(sources, 1, coverage);
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (l != r || moreLeft != moreRight)
            return "line " + std::to_string(line) + ":\n  expected: " + l + "\n  made:     " + r;
    }
}

// The line of the DOT that starts with `start`.
std::string LineOf(const std::string& dot, const std::string& start) {
    std::istringstream in(dot);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  " + start, 0) == 0) return line;
    return "";
}

}  // namespace

TEST(StoryGraph, TheFixtureChapterDrawsAsItsGoldenDot) {
    const std::string golden = Fixtures + "/chapter1.dot";
    const std::string made = Graph(nullptr);
    if (std::getenv("LF_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::trunc) << made;
    std::ifstream in(golden);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), made) << FirstDifference(expected.str(), made)
                                    << "\n(refresh with LF_UPDATE_GOLDEN=1 after an intended "
                                       "change)";
}

TEST(StoryGraph, CoverageDrawsWhatRunsReachedSolidAndTheRestDashed) {
    std::vector<std::string> errors;
    const auto coverage = StoryTools::Coverage::Parse(
        "node 10000100\nnode 10000200\nnode 10000300\nnode 10000500\nnode 10000700\n"
        "edge 10000100->10000200\nedge 10000200->10000300\n"
        "edge 10000300->10000500\nanswer 10000300 2\n"
        "edge 10000500->10000700\nanswer 10000500 1\n"
        "edge 10000700->end\nending 6001\n",
        "runs.coverage", errors);
    ASSERT_TRUE(coverage) << errors.front();
    const std::string dot = Graph(&*coverage);
    const std::pair<const char*, bool> cases[] = {
        {"n10000100 [", false},
        {"n10000400 [", true},  // no run died in the fog
        {"n10000100 -> n10000200", false},
        {"n10000300 -> n10000500", false},  // answer 2, its condition held
        {"n10000300 -> n10000600", true},   // answer 2, its condition failed: never seen
        {"n10000300 -> n10000400", true},   // answer 1: never taken
        {"n10000500 -> n10000700 [label=\"1:", false},
        {"n10000500 -> n10000700 [label=\"2:", true},  // the same link, by another answer
        {"n10000700 -> end", false},
        {"n10000800 -> end", true},
        {"n10000700 -> n10000100 [label=\"resumes\"", false},  // drawn dotted, always
    };
    for (const auto& [start, dashed] : cases) {
        const std::string line = LineOf(dot, start);
        ASSERT_FALSE(line.empty()) << start << "\n" << dot;
        EXPECT_EQ(line.find("dashed") != std::string::npos, dashed) << line;
    }
    // A run stopped, so the end is solid; with no stop reached it is dashed.
    EXPECT_EQ(LineOf(dot, "end [").find("dashed"), std::string::npos) << dot;
    const auto none = StoryTools::Coverage::Parse("node 10000100\n", "one.coverage", errors);
    ASSERT_TRUE(none);
    EXPECT_NE(LineOf(Graph(&*none), "end [").find("dashed"), std::string::npos);
}
