// lanternfall --headless --explore: what a run's transcript adds to the coverage, the options,
// and the fixture story explored to its every node, answer and ending.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FixtureStory.h"
#include "app/CommandLine.h"
#include "app/Explorer.h"
#include "story/Coverage.h"
#include "story/Reachable.h"
#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Platform::Testing::RunCommand;
using Platform::Testing::TempDirectory;

using AppTesting::Program;
using AppTesting::WithSlot;
using AppTesting::WriteChapters;

// The good line pairs each option with a distinct value, so a value landing in the wrong field
// shows up. Each line in the bad list breaks one rule: exploring needs --headless, will not go
// with --autoplay, --transcript or --aim, and takes no zero or non-numeric count, while
// --coverage, --runs and --untaken-first are refused on the lines that lack --explore.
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
        {"--headless", "--untaken-first", "c.txt"},
        {"--headless", "--explore", "--aim", "aim.txt"}};
    for (const auto& args : bad) {
        // Cleared on each pass, since a message left by the line refused before it would otherwise
        // satisfy the check that this refusal explains itself.
        error.clear();
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

TEST(Explorer, ATranscriptAddsItsNodesWaysAnswersAndEndings) {
    // Default options are enough here because no run is started: the transcript is handed over as
    // text.
    App::Explorer explorer({});
    // Fields are parted by tabs, and entry, command and answer lines carry their node's number in
    // the second one. The doubled backslash puts a literal backslash and n into the text, so a
    // choice of three answers still fills one transcript line.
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
    // The result tells whether the transcript brought anything new, which is why the same text
    // gives true here and false when it is added again below.
    EXPECT_TRUE(explorer.AddTranscript(transcript));
    const StoryTools::Coverage& coverage = explorer.Coverage();
    EXPECT_EQ(coverage.Nodes(), (std::set<std::int32_t>{10000100, 10000200, 10000300, 10000400}));
    for (const auto& [from, to] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {10000100, 10000200}, {10000200, 10000300}, {10000300, 10000400}, {10000400, 0}})
        EXPECT_TRUE(coverage.HasEdge(from, to)) << from << "->" << to;
    // The count rules out extra ways. Node 10000200 has two entry lines, one for the name and one
    // for the message, and they must not make a way from the node to itself. The fourth way, to 0,
    // comes from the line that ends the story.
    EXPECT_EQ(coverage.Edges().size(), 4u);
    // Answers count from 1 in the coverage file; the choice showed three.
    EXPECT_EQ(coverage.Answers(), (std::set<std::pair<std::int32_t, int>>{{10000300, 3}}));
    // Three comes from splitting the choice's message "Go\nStay\nWait" at its escaped breaks. The
    // transcript counts answers from 0, so its answer 2, "Wait", is answer 3 in the coverage, and
    // with one of three taken AllAnswersTaken stays false.
    EXPECT_EQ(explorer.AnswersOffered(), 3u);
    EXPECT_FALSE(explorer.AllAnswersTaken());
    EXPECT_EQ(coverage.Endings(), (std::set<std::int32_t>{5001}));
    // The same run again adds nothing; a story error is kept, and its stop is no end.
    EXPECT_FALSE(explorer.AddTranscript(transcript));
    // This transcript has a node not seen before as well as an error, so it counts as adding
    // something.
    EXPECT_TRUE(
        explorer.AddTranscript("entry\t10000500\tmessage\t-\tX\n"
                               "end\tstory error: node 10000999: no such node\n"));
    // A way to 0 means the story came to its end at that node. Recording one for a run that broke
    // off would make a broken link look like a proper ending.
    EXPECT_FALSE(explorer.Coverage().HasEdge(10000500, 0));
    // The error is kept as the text after the "end" field and its tab, in a set, so the same error
    // met by many runs is held once.
    EXPECT_EQ(explorer.StoryErrors(),
              (std::set<std::string>{"story error: node 10000999: no such node"}));
}

// Lines such as popup, visit, shown and pause stand between the two entries and must add no node.
// The restart line does name a node, 10000800, but play jumps there instead of following a link,
// so the chain of ways is cut and starts afresh at the next entry.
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
    // The one way left is 10000800 to 0. A way from 10000100 would claim a link that the story's
    // tables do not have.
    EXPECT_EQ(coverage.Edges().size(), 1u);
}

TEST(Explorer, ReachesEveryNodeAnswerAndEndingOfTheFixtureStory) {
    TempDirectory assets("explore"), data("explore"), out("explore");
    AppTesting::MakeFixtureAssets(assets.Path());
    const fs::path file = out.Path() / "coverage.txt";
    // The whole program is run as a user would run it, with a fixed seed so that its choices can
    // be repeated, and with its own temporary directories for assets, data and the coverage file.
    const auto run =
        RunCommand(Program + " --headless --explore --seed 7 --assets " + assets.Path().string() +
                   " --data-dir " + data.Path().string() + " --coverage " + file.string());
    // An assertion, not an expectation: after a failed run the coverage file read below might not
    // exist, and the later failures would hide the program's own output.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("(every reachable node, answer and ending was seen)"),
              std::string::npos)
        << run.output;
    // The five are the two answers of choice 10000300 and the three of 10000600. The first pair of
    // numbers is measured against what the story reaches, the pair in brackets against what was
    // offered on the choices met.
    EXPECT_NE(run.output.find("answers: 5 of 5 reachable taken (5 of 5 on the 2 choices met)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("nodes:   12 of 12 reachable seen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("endings: 4 of 4 reachable seen (5001, 6001, 6002, 7001)"),
              std::string::npos)
        << run.output;
    // The summary adds "not seen" lists for whatever is missing, so their absence confirms the
    // totals above from another side.
    EXPECT_EQ(run.output.find("not seen"), std::string::npos) << run.output;

    std::vector<std::string> errors;
    // Reading the file back checks that writer and reader agree, and that the reachable totals are
    // stored beside what was seen.
    const auto coverage = StoryTools::Coverage::Read(file, errors);
    ASSERT_TRUE(coverage) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(coverage->Reachable().nodes, 12u);
    EXPECT_EQ(coverage->Reachable().answers, 5u);
    EXPECT_EQ(coverage->Reachable().endings, 4u);
    // A run goes on past the dream into chapter 2, as a player would.
    std::set<std::int32_t> expected(AppTesting::FixtureNodes.begin(),
                                    AppTesting::FixtureNodes.end());
    expected.insert(AppTesting::FixtureChapter2Nodes.begin(),
                    AppTesting::FixtureChapter2Nodes.end());
    EXPECT_EQ(coverage->Nodes(), expected);
    for (const auto& [node, answer] : std::vector<std::pair<std::int32_t, int>>{
             {10000300, 1}, {10000300, 2}, {10000600, 1}, {10000600, 2}, {10000600, 3}})
        EXPECT_TRUE(coverage->HasAnswer(node, answer)) << node << " " << answer;
    EXPECT_EQ(coverage->Endings(), (std::set<std::int32_t>{5001, 6001, 6002, 7001}));
    // A sample of the ways, not the full set. The one from 10000500 to 20000100 matters most, as
    // it joins the last node of one chapter to the first of the next within a single run.
    for (const auto& [from, to] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{10000300, 10000500},
                                                            {10000600, 10000800},
                                                            {10000900, 10001000},
                                                            {10000500, 20000100},
                                                            {20000100, 20000200}})
        EXPECT_TRUE(coverage->HasEdge(from, to)) << from << "->" << to;
}

// A blank that only tests a condition leaves no line in a transcript; the explorer finds it
// between the lines around it. A blank that runs a command would have left its line.
TEST(Explorer, FindsTheSilentBlanksBetweenTwoLinesOfATranscript) {
    using T = AppTesting::FixtureNodeType;
    // The blank tests for event 51 and has two ways on, to 10000300 or to 10000400. The transcript
    // below shows 10000400 next, which tells which of them was taken.
    ChatData test = AppTesting::FixtureNode(10000200, T::Blank, {10000300, 10000400});
    test.command1 = static_cast<std::int32_t>(AppTesting::FixtureCommand::Contains);
    test.param1 = static_cast<std::int32_t>(AppTesting::FixtureParameter::Event);
    test.value1 = "51";
    // This blank lies between two shown lines too, but it plays music, and a command that ran
    // leaves a line of its own. It is the counterexample: a link through it alone is no proof that
    // it was passed.
    ChatData music = AppTesting::FixtureNode(10000500, T::Blank, {10000600});
    music.command1 = static_cast<std::int32_t>(AppTesting::FixtureCommand::Play);
    music.param1 = static_cast<std::int32_t>(AppTesting::FixtureParameter::BGM);
    music.value1 = "waves";
    std::map<std::int32_t, ChatData> scripts;
    for (const ChatData& node :
         {AppTesting::FixtureNode(10000100, T::NormalDialog, {10000200}), test,
          AppTesting::FixtureNode(10000300, T::NormalDialog, {10000500}),
          AppTesting::FixtureNode(10000400, T::NormalDialog, {10000500}), music,
          AppTesting::FixtureNode(10000600, T::NormalDialog, {0})})
        scripts.emplace(node.num, node);
    App::Explorer explorer({});
    // The links between nodes come from these tables, and without them a gap between two
    // transcript lines could not be filled. The reachable totals follow from them too, as SetReach
    // is not called in this test.
    explorer.SetStory(scripts, {});
    // From 10000100 to 10000400 there is no direct link, only one through the silent test
    // 10000200, so that node is filled in. From 10000400 to 10000600 the path leads through
    // 10000500, whose Play command would have left a line, so that node stays unseen.
    explorer.AddTranscript(
        "entry\t10000100\tmessage\t-\tOne.\n"
        "entry\t10000400\tmessage\t-\tTwo.\n"
        "entry\t10000600\tmessage\t-\tThree.\n");
    const StoryTools::Coverage& coverage = explorer.Coverage();
    EXPECT_EQ(coverage.Nodes(), (std::set<std::int32_t>{10000100, 10000200, 10000400, 10000600}));
    EXPECT_TRUE(coverage.HasEdge(10000100, 10000200));
    EXPECT_TRUE(coverage.HasEdge(10000200, 10000400));
    // The direct way must be replaced by the two through the blank, not kept beside them, or the
    // coverage would hold a link the story lacks.
    EXPECT_FALSE(coverage.HasEdge(10000100, 10000400));
    EXPECT_FALSE(coverage.HasNode(10000500));
    // Four are the three shown lines and the blank found between them. 10000300 and 10000500 are
    // reachable but not seen.
    EXPECT_EQ(explorer.SeenOfReachable().nodes, 4u);
}

TEST(Explorer, CountsWhatWasSeenOutOfWhatTheStoryReaches) {
    App::Explorer explorer({});
    StoryTools::Reach reach;
    reach.nodes = {10000100, 10000200, 10000300, 10000400};
    reach.answers = {{10000300, 1}, {10000300, 2}};
    reach.endings = {5001, 6002};
    // Setting the reach by hand fixes the totals at 4 nodes, 2 answers and 2 endings without any
    // story tables.
    explorer.SetReach(reach);
    // A node of a chapter no root reaches (10009900) is seen but counts for nothing.
    explorer.AddTranscript(
        "entry\t10000100\tmessage\t-\tLamps.\n"
        "entry\t10000300\tmessage\t-\tGo\\nStay\n"
        "answer\t10000300\t1\tStay\n"
        "entry\t10009900\tmessage\t-\tElsewhere.\n"
        "command\t10009900\tShow\tEnd\t6002\n"
        "command\t10009900\tShow\tDeath\t5009\n");
    const StoryTools::Coverage::Counts seen = explorer.SeenOfReachable();
    // Of the three nodes in the transcript, 10000100 and 10000300 are in the reach and 10009900 is
    // not, which gives 2.
    EXPECT_EQ(seen.nodes, 2u);
    EXPECT_EQ(seen.answers, 1u);
    // Endings are matched by their own number, whichever node shows them: 6002 counts although
    // 10009900 brought it, and 5009 does not because the reach lacks it.
    EXPECT_EQ(seen.endings, 1u);
    EXPECT_FALSE(explorer.SawAllReachable());
    const std::string summary = explorer.Summary();
    EXPECT_NE(summary.find("nodes:   2 of 4 reachable seen"), std::string::npos) << summary;
    EXPECT_NE(summary.find("answers: 1 of 2 reachable taken"), std::string::npos) << summary;
    // The endings listed are the ones counted: 5009 is no ending the story's tables reach.
    EXPECT_NE(summary.find("endings: 1 of 2 reachable seen (6002)\nendings not seen: 5001\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("nodes not seen: 10000200 10000400"), std::string::npos) << summary;
    // The written coverage carries the totals of the reach, 4, 2 and 2, not the counts of what was
    // seen.
    EXPECT_NE(explorer.Coverage().Write().find("reachable nodes 4\nreachable answers 2\n"
                                               "reachable endings 2\n"),
              std::string::npos);
}

// The starter story's first chapter: its keeper's focused "Not yet." holds the chat until a
// tap, and only past it lies the ending 6002.
TEST(Explorer, ReachesEveryNodeAnswerAndEndingOfTheStartersFirstChapter) {
    TempDirectory data("explore"), out("explore");
    const fs::path file = out.Path() / "coverage.txt";
    const auto run = RunCommand(Program + " --headless --explore --seed 1 --assets " +
                                Platform::Testing::StarterAssets.string() + " --data-dir " +
                                data.Path().string() + " --coverage " + file.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> errors;
    const auto coverage = StoryTools::Coverage::Read(file, errors);
    ASSERT_TRUE(coverage) << (errors.empty() ? "" : errors.front());
    std::string error;
    // The tables are read here as well, so the expected nodes and answers follow the starter story
    // when it is edited, instead of being listed by hand.
    const auto scripts = StoryTools::ReadChatScripts(Platform::Testing::StarterAssets, error);
    ASSERT_TRUE(scripts) << error;
    const StoryTools::Reach reach = StoryTools::ReachOfStory(*scripts);
    // Two nodes the tables reach are kept out of play by their conditions: event 12 is set at
    // 10000600 before either test of it, and Mira's trust never reaches 50.
    const std::set<std::int32_t> keptOut = {10001400, 10002700};
    for (std::int32_t node : reach.nodes) {
        // Only the first chapter is held to full coverage; gaps in later chapters do not fail this
        // test.
        if (StoryTools::ChapterOfId(node) != 1) continue;
        // The comparison works both ways: an ordinary node must be seen, and a kept-out one must
        // not be. If an edit to the story opens one of those two, this fails until the set is
        // brought up to date.
        EXPECT_EQ(coverage->HasNode(node), !keptOut.contains(node)) << node;
    }
    for (const auto& [node, answer] : reach.answers) {
        if (StoryTools::ChapterOfId(node) != 1) continue;
        EXPECT_TRUE(coverage->HasAnswer(node, answer)) << node << " " << answer;
    }
    EXPECT_TRUE(coverage->HasEdge(10003400, 10003300));
    for (std::int32_t ending : {5001, 6002, 7001})
        EXPECT_TRUE(coverage->HasEnding(ending)) << ending;
    // This total spans every chapter, unlike the checks above, and shows that the program and the
    // test work out the same reach from the same tables.
    EXPECT_EQ(coverage->Reachable().nodes, reach.nodes.size());
}

// A story whose two lines lie behind what untaken answers do not bring about: the keeper's
// nod behind his trust of 40 (answer "Wait" four times in a row, each adding 10; a run takes
// an answer it has not taken before), and the letter behind event 41 (set by the first answer
// of one choice, cleared by three of the four of each of the next two).
//
//     10000100 -> choice 10000200: wait (keeper +10, back to the choice) | go | go | go
//              -> 10000300: keeper >= 40 ? 10000400 the nod : 10000500
//              -> choice 10000500: light (set event 41) | ... -> choices 10000600, 10000650:
//                 keep | clear x3 -> 10000700: event 41 ? 10000800 the letter : 10000900
//              -> ending 6002
void MakeAimFixtureAssets(const fs::path& assets) {
    using T = AppTesting::FixtureNodeType;
    using C = AppTesting::FixtureCommand;
    using P = AppTesting::FixtureParameter;
    using AppTesting::FixtureNode;
    // A choice whose last three answers clear event 41.
    const auto clears = [&](std::int32_t num, std::uint32_t next) {
        ChatData node = FixtureNode(num, T::Select4, {next, next, next, next});
        // Starts at slot 1, so the first answer carries no command and leaves event 41 as it was.
        // All four answers lead to the same node, so only the event tells later which one was
        // taken.
        for (int slot = 1; slot < 4; ++slot) node = WithSlot(node, slot, C::Sub, P::Event, "41");
        return node;
    };
    // In a choice a slot belongs to one answer; in a dialogue with two ways, slot 0 holds the
    // test, and the first way is taken when it holds. With evenly picked answers, four waits in a
    // row come up once in 256 tries (4 x 4 x 4 x 4), and light, keep, keep once in 64, so runs
    // that merely avoid answers already taken are a poor way to either line.
    const std::vector<ChatData> nodes = {
        FixtureNode(10000100, T::NormalDialog, {10000200}),
        WithSlot(FixtureNode(10000200, T::Select4, {10000200, 10000300, 10000300, 10000300}), 0,
                 C::Add, P::Character, "3,10"),
        WithSlot(FixtureNode(10000300, T::NormalDialog, {10000400, 10000500}), 0, C::BiggerOrEqual,
                 P::Character, "3,40"),
        FixtureNode(10000400, T::NormalDialog, {10000500}),
        WithSlot(FixtureNode(10000500, T::Select4, {10000600, 10000600, 10000600, 10000600}), 0,
                 C::Set, P::Event, "41"),
        clears(10000600, 10000650),
        clears(10000650, 10000700),
        WithSlot(FixtureNode(10000700, T::NormalDialog, {10000800, 10000900}), 0, C::Contains,
                 P::Event, "41"),
        FixtureNode(10000800, T::NormalDialog, {10000900}),
        AppTesting::Handover(10000900, P::End, "6002"),
    };
    using Platform::Testing::ChatText;
    // The slashes part a choice's answers, in the order of its slots: "Wait" is slot 0, the one
    // that adds 10. Reordering the words would leave the commands on the wrong answers.
    const std::vector<ChatLanguage> texts = {
        ChatText(10000100, "The lamps are out."),
        ChatText(10000200, "Wait/Go/Run/Walk"),
        ChatText(10000300, "The keeper looks up."),
        ChatText(10000400, "The keeper nods."),
        ChatText(10000500, "Light/Leave/Look/Listen"),
        ChatText(10000600, "Keep/Burn/Drop/Lose"),
        ChatText(10000650, "Hold/Tear/Hand over/Forget"),
        ChatText(10000700, "Morning."),
        ChatText(10000800, "The letter is still in your pocket."),
        ChatText(10000900, "The end."),
    };
    WriteChapters(assets, nodes, texts);
}

TEST(Explorer, AimedRunsReachWhatAStatisticAndAnEventKeepFromUntakenAnswers) {
    TempDirectory assets("explore");
    MakeAimFixtureAssets(assets.Path());
    // The explorer is called directly instead of through the command line, because the test asks
    // it which nodes the aimed runs found. Options not set here keep their defaults.
    App::ExploreOptions options;
    options.program = AppTesting::ProgramFile;
    options.assetsDir = assets.Path();
    App::Explorer explorer(options);
    ASSERT_TRUE(explorer.Explore()) << explorer.Problem();
    EXPECT_TRUE(explorer.SawAllReachable()) << explorer.Summary();
    EXPECT_GT(explorer.AimedRuns(), 0);
    // Both lines were first seen by runs aimed at them.
    EXPECT_TRUE(explorer.FoundByAimedRuns().contains(10000400)) << explorer.Summary();
    EXPECT_TRUE(explorer.FoundByAimedRuns().contains(10000800)) << explorer.Summary();
    const std::string summary = explorer.Summary();
    // Ten is every node of the aim fixture, the two guarded lines included.
    EXPECT_NE(summary.find("nodes:   10 of 10 reachable seen"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(every reachable node, answer and ending was seen)"), std::string::npos)
        << summary;
}

// Every playthrough sets event 33 in chapter 1, and chapter 2's line for a player without it
// follows only a checkpoint restart, which clears the events: 10002300 is the starter
// timeline's last checkpoint of chapter 1 (record 5, route 4001).
TEST(Explorer, AimsAtALineBehindAnEventEveryPlaythroughSetsFromACheckpoint) {
    using T = AppTesting::FixtureNodeType;
    using C = AppTesting::FixtureCommand;
    using P = AppTesting::FixtureParameter;
    using AppTesting::FixtureNode;
    TempDirectory assets("explore");
    // Played from the start, 10000200 sets event 33, so 20000100 goes on to 20000300 and the line
    // at 20000200 is skipped. A restart at 10002300 comes after 10000200, so the cleared event is
    // not set again and 20000100 takes its second way, to 20000200. The first node sets route 4001
    // to match the checkpoint's record.
    WriteChapters(
        assets.Path(),
        {WithSlot(FixtureNode(10000100, T::NormalDialog, {10000200}), 0, C::Set, P::Route, "4001"),
         WithSlot(FixtureNode(10000200, T::NormalDialog, {10002300}), 0, C::Set, P::Event, "33"),
         FixtureNode(10002300, T::NormalDialog, {10002400}),
         AppTesting::Handover(10002400, P::Dream, "7001"),
         WithSlot(FixtureNode(20000100, T::NormalDialog, {20000300, 20000200}), 0, C::Contains,
                  P::Event, "33"),
         FixtureNode(20000200, T::NormalDialog, {20000300}),
         AppTesting::Handover(20000300, P::End, "6001")},
        {Platform::Testing::ChatText(10000100, "The lamps are out."),
         Platform::Testing::ChatText(10000200, "You dream of the drowned lamp room."),
         Platform::Testing::ChatText(10002300, "The tower is cold."),
         Platform::Testing::ChatText(10002400, "You sleep."),
         Platform::Testing::ChatText(20000100, "Morning."),
         Platform::Testing::ChatText(20000200, "Which glass was it? You cannot remember."),
         Platform::Testing::ChatText(20000300, "The end.")});
    App::ExploreOptions options;
    options.program = AppTesting::ProgramFile;
    options.assetsDir = assets.Path();
    App::Explorer explorer(options);
    ASSERT_TRUE(explorer.Explore()) << explorer.Problem();
    EXPECT_TRUE(explorer.SawAllReachable()) << explorer.Summary();
    EXPECT_TRUE(explorer.FoundByAimedRuns().contains(20000200)) << explorer.Summary();
    // Twice aimed as it is, then once from the checkpoint.
    EXPECT_EQ(explorer.AimedRuns(), App::Explorer::AimsPerNode + 1) << explorer.Summary();
}

// Reaching the bound is an ordinary way to finish: the program still exits with 0 and says in its
// summary why it stopped. The expected text keeps the plural, "1 runs". Neither a seed nor a
// coverage file is given, so both may be left out.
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
