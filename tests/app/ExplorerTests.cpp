// lanternfall --headless --explore: what a run's transcript adds to the coverage, the options,
// and the fixture story explored to its every node, answer and ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureStory.h"
#include "app/CommandLine.h"
#include "app/Explorer.h"
#include "story/Coverage.h"
#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Platform::Testing::RunCommand;
using Platform::Testing::TempDirectory;

using AppTesting::Program;

TEST(ExploreCommandLine, TakesItsOptionsAndRefusesBadOnes) {
    std::string error;
    auto line = App::ParseCommandLine(
        {"--headless", "--explore", "--seed", "4", "--runs", "30", "--coverage", "c.txt"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->explore);
    EXPECT_EQ(line->seed, 4u);
    EXPECT_EQ(line->runs, 30);
    EXPECT_EQ(line->coverage, "c.txt");
    const std::vector<std::vector<std::string>> bad = {
        {"--explore"},
        {"--headless", "--explore", "--autoplay"},
        {"--headless", "--explore", "--runs", "0"},
        {"--headless", "--explore", "--runs", "x"},
        {"--headless", "--explore", "--answers", "0"},
        {"--headless", "--explore", "--transcript", "t.tsv"},
        {"--headless", "--coverage", "c.txt"},
        {"--headless", "--autoplay", "--runs", "3"},
        {"--headless", "--untaken-first", "c.txt"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

TEST(Explorer, ATranscriptAddsItsNodesWaysAnswersAndEndings) {
    App::Explorer explorer({});
    const std::string transcript =
        "screen\tprologue\n"
        "command\t10000100\tPlay\tBGM\tharbour\n"
        "entry\t10000100\tmessage\t-\tLamps.\n"
        "entry\t10000200\tname\tMira\tMira\n"
        "entry\t10000200\tmessage\tMira\tHello.\n"
        "entry\t10000300\tmessage\t-\tGo\\nStay\\nWait\n"
        "answer\t10000300\t2\tWait\n"
        "entry\t10000400\tmessage\t-\tDark.\n"
        "command\t10000400\tShow\tDeath\t5001\n"
        "screen\tdeath\n"
        "end\tno next node\n";
    EXPECT_TRUE(explorer.AddTranscript(transcript));
    const StoryTools::Coverage& coverage = explorer.Coverage();
    EXPECT_EQ(coverage.Nodes(), (std::set<std::int32_t>{10000100, 10000200, 10000300, 10000400}));
    for (const auto& [from, to] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {10000100, 10000200}, {10000200, 10000300}, {10000300, 10000400}, {10000400, 0}})
        EXPECT_TRUE(coverage.HasEdge(from, to)) << from << "->" << to;
    EXPECT_EQ(coverage.Edges().size(), 4u);
    // Answers count from 1 in the coverage file; the choice showed three.
    EXPECT_EQ(coverage.Answers(), (std::set<std::pair<std::int32_t, int>>{{10000300, 3}}));
    EXPECT_EQ(explorer.AnswersOffered(), 3u);
    EXPECT_FALSE(explorer.AllAnswersTaken());
    EXPECT_EQ(coverage.Endings(), (std::set<std::int32_t>{5001}));
    // The same run again adds nothing; a story error is kept, and its stop is no end.
    EXPECT_FALSE(explorer.AddTranscript(transcript));
    EXPECT_TRUE(
        explorer.AddTranscript("entry\t10000500\tmessage\t-\tX\n"
                               "end\tstory error: node 10000999: no such node\n"));
    EXPECT_FALSE(explorer.Coverage().HasEdge(10000500, 0));
    EXPECT_EQ(explorer.StoryErrors(),
              (std::set<std::string>{"story error: node 10000999: no such node"}));
}

TEST(Explorer, TakesNoNodeFromTheTabsAndNoWayAcrossACheckpointRestart) {
    App::Explorer explorer({});
    EXPECT_TRUE(
        explorer.AddTranscript("entry\t10000100\tmessage\t-\tLamps.\n"
                               "popup\tAre you enjoying it?\tNot really\n"
                               "visit\ttimeline\n"
                               "shown\ttimeline\t2\tnew\tcheckpoint_choice\n"
                               "pause\treset node\n"
                               "restart\t2\t10000800\n"
                               "entry\t10000800\tmessage\t-\tThe harbour.\n"
                               "end\tno next node\n"));
    const StoryTools::Coverage& coverage = explorer.Coverage();
    EXPECT_EQ(coverage.Nodes(), (std::set<std::int32_t>{10000100, 10000800}));
    EXPECT_FALSE(coverage.HasEdge(10000100, 10000800));
    EXPECT_TRUE(coverage.HasEdge(10000800, 0));
    EXPECT_EQ(coverage.Edges().size(), 1u);
}

TEST(Explorer, ReachesEveryNodeAnswerAndEndingOfTheFixtureStory) {
    TempDirectory assets("explore"), data("explore"), out("explore");
    AppTesting::MakeFixtureAssets(assets.Path());
    const fs::path file = out.Path() / "coverage.txt";
    const auto run =
        RunCommand(Program + " --headless --explore --seed 7 --assets " + assets.Path().string() +
                   " --data-dir " + data.Path().string() + " --coverage " + file.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("answers: 5 of 5 taken on the 2 choices met"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("endings: 3 seen (5001, 6002, 7001)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("run bound"), std::string::npos) << run.output;

    std::vector<std::string> errors;
    const auto coverage = StoryTools::Coverage::Read(file, errors);
    ASSERT_TRUE(coverage) << (errors.empty() ? "" : errors.front());
    // Each run goes on past a death, dream or ending to where play resumes: after the dream,
    // chapter 2's first node.
    std::set<std::int32_t> expected(AppTesting::FixtureNodes.begin(),
                                    AppTesting::FixtureNodes.end());
    expected.insert(20000100);
    EXPECT_EQ(coverage->Nodes(), expected);
    for (const auto& [node, answer] : std::vector<std::pair<std::int32_t, int>>{
             {10000300, 1}, {10000300, 2}, {10000600, 1}, {10000600, 2}, {10000600, 3}})
        EXPECT_TRUE(coverage->HasAnswer(node, answer)) << node << " " << answer;
    EXPECT_EQ(coverage->Endings(), (std::set<std::int32_t>{5001, 6002, 7001}));
    for (const auto& [from, to] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{10000300, 10000500},
                                                            {10000600, 10000800},
                                                            {10000900, 10001000},
                                                            {10000500, 20000100}})
        EXPECT_TRUE(coverage->HasEdge(from, to)) << from << "->" << to;
}

TEST(Explorer, StopsAtItsRunBound) {
    TempDirectory assets("explore"), data("explore");
    AppTesting::MakeFixtureAssets(assets.Path());
    const auto run = RunCommand(Program + " --headless --explore --runs 1 --assets " +
                                assets.Path().string() + " --data-dir " + data.Path().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("explored in 1 runs (the run bound was hit)"), std::string::npos)
        << run.output;
}

}  // namespace
