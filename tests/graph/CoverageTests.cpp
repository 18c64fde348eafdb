// The coverage file: what explorer runs reached, one fact a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/Coverage.h"

using StoryTools::Coverage;

// The text also varies the layout: a blank line, a comment after a fact, and an arrow both with
// and without spaces around it.
TEST(Coverage, ReadsEveryKindOfFactWithCommentsAndRepeats) {
    std::vector<std::string> errors;
    const auto coverage = Coverage::Parse(
        "# two runs joined\n\nnode 10000100\nnode 10000100   # seen twice\n"
        "edge 10000100->10000200\nedge 10000200 -> end\nanswer 10000800 2\nending 6002\n",
        "runs.coverage", errors);
    ASSERT_TRUE(coverage) << errors.front();
    // The repeated node counts once, and the nodes named by edge and answer lines are not added:
    // 10000200 and 10000800 appear in the text, yet the set holds only 10000100.
    EXPECT_EQ(coverage->Nodes().size(), 1u);
    EXPECT_TRUE(coverage->HasNode(10000100));
    EXPECT_TRUE(coverage->HasEdge(10000100, 10000200));
    // The word "end" reads as the constant Coverage::End. Edges have a direction, so the reverse
    // of a known edge is not found.
    EXPECT_TRUE(coverage->HasEdge(10000200, Coverage::End));
    EXPECT_FALSE(coverage->HasEdge(10000200, 10000100));
    EXPECT_TRUE(coverage->HasAnswer(10000800, 2));
    EXPECT_FALSE(coverage->HasAnswer(10000800, 1));
    EXPECT_TRUE(coverage->HasEnding(6002));
}

// Each text holds one bad line. The expected part is searched for inside the message, so some
// cases also pin the file name and line number while others check the wording alone. The second
// case puts a good line first to show that lines are counted from 1.
TEST(Coverage, EveryMalformedLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"node\n", "runs.coverage:1: expected 'node NUMBER'"},
        {"node 10000100\nnode ten\n", "runs.coverage:2: expected 'node NUMBER'"},
        {"edge 10000100\n", "expected 'edge FROM->TO'"},
        {"edge end->10000100\n", "expected 'edge FROM->TO'"},
        {"answer 10000800 5\n", "with N from 1 to 4"},
        {"answer 10000800\n", "expected 'answer NODE N'"},
        {"ending -3\n", "expected 'ending NUMBER'"},
        {"visited 10000100\n", "runs.coverage:1: unknown line 'visited'"},
        {"reachable nodes\n", "expected 'reachable nodes|answers|endings COUNT'"},
        {"reachable edges 4\n", "expected 'reachable nodes|answers|endings COUNT'"},
        {"reachable endings -1\n", "expected 'reachable nodes|answers|endings COUNT'"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> errors;
        // A bad line makes the whole parse return nothing, and it must leave exactly one message,
        // not a chain of follow-up errors.
        EXPECT_FALSE(Coverage::Parse(text, "runs.coverage", errors)) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}

TEST(Coverage, WhatIsWrittenReadsBackAsTheSameFacts) {
    Coverage coverage;
    // Added in descending order on purpose: the written text is expected to list 10000100 before
    // 10000200, so the output does not depend on the order in which facts arrived.
    coverage.AddNode(10000200);
    coverage.AddNode(10000100);
    coverage.AddEdge(10000100, 10000200);
    coverage.AddEdge(10000200, Coverage::End);
    coverage.AddAnswer(10000800, 3);
    coverage.AddEnding(5001);
    // The order is nodes, answers, endings, as the written lines and the fields read back below
    // confirm.
    coverage.SetReachable({12, 5, 3});
    const std::string text = coverage.Write();
    EXPECT_NE(text.find("reachable nodes 12\nreachable answers 5\nreachable endings 3\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("node 10000100\nnode 10000200\n"), std::string::npos) << text;
    EXPECT_NE(text.find("edge 10000200->end\n"), std::string::npos) << text;
    std::vector<std::string> errors;
    const auto back = Coverage::Parse(text, "written", errors);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Nodes(), coverage.Nodes());
    EXPECT_EQ(back->Edges(), coverage.Edges());
    EXPECT_EQ(back->Answers(), coverage.Answers());
    EXPECT_EQ(back->Endings(), coverage.Endings());
    EXPECT_EQ(back->Reachable().nodes, 12u);
    EXPECT_EQ(back->Reachable().answers, 5u);
    EXPECT_EQ(back->Reachable().endings, 3u);
}

// The maximum is taken for each count by itself, not from the last line or from one file as a
// whole: nodes go from 10 to 12, answers stay at 4 although 3 follows, and endings keep their
// single 2.
TEST(Coverage, JoinedFilesKeepTheLargestReachableCounts) {
    std::vector<std::string> errors;
    const auto coverage = Coverage::Parse(
        "reachable nodes 10\nreachable answers 4\n"
        "reachable nodes 12\nreachable answers 3\nreachable endings 2\n",
        "joined", errors);
    ASSERT_TRUE(coverage) << errors.front();
    EXPECT_EQ(coverage->Reachable().nodes, 12u);
    EXPECT_EQ(coverage->Reachable().answers, 4u);
    EXPECT_EQ(coverage->Reachable().endings, 2u);
    // A file without them, as older explorer runs wrote, knows none.
    const auto older = Coverage::Parse("node 10000100\n", "older", errors);
    ASSERT_TRUE(older);
    // Zero stands for an unknown count, and the writer then leaves the reachable lines out instead
    // of stating a zero as fact.
    EXPECT_EQ(older->Reachable().nodes, 0u);
    EXPECT_EQ(older->Write().find("reachable"), std::string::npos);
}
