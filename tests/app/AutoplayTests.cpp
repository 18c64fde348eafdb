// lanternfall --headless --autoplay, run as a writer's tool runs it: the transcript's lines,
// the ends, the autosave on quit and the resume, a story error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "app/CommandLine.h"
#include "platform/device/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "support/CommandRun.h"
#include "support/EndingsFixture.h"
#include "support/TempDirectory.h"
#include "tables/TableFileWriter.h"

namespace {

namespace fs = std::filesystem;
using Platform::Testing::ChatNode;
using Platform::Testing::ChatText;
using Platform::Testing::CommandRun;
using Platform::Testing::RunCommand;
using Platform::Testing::TableBytes;
using Platform::Testing::TempDirectory;
using Platform::Testing::WriteFile;

using AppTesting::Program;

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

std::vector<std::vector<std::string>> ReadTranscript(const fs::path& file) {
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Split(line, '\t'));
    return lines;
}

struct Autoplay {
    CommandRun run;
    std::vector<std::vector<std::string>> transcript;
};

Autoplay Play(const fs::path& data, const std::string& options, const std::string& assets = "") {
    const fs::path file = data / "transcript.tsv";
    Autoplay played;
    played.run = RunCommand(Program + " --headless --autoplay --data-dir " + data.string() +
                            " --transcript " + file.string() + " " + options +
                            (assets.empty() ? "" : " --assets " + assets));
    played.transcript = ReadTranscript(file);
    return played;
}

// The lines of a kind, each without its kind.
std::vector<std::vector<std::string>> Lines(const Autoplay& played, const std::string& kind) {
    std::vector<std::vector<std::string>> found;
    for (const auto& line : played.transcript)
        if (!line.empty() && line[0] == kind) found.emplace_back(line.begin() + 1, line.end());
    return found;
}

TEST(AutoplayCommandLine, TakesItsOptionsAndRefusesBadOnes) {
    std::string error;
    auto line =
        App::ParseCommandLine({"--headless", "--autoplay", "--answers", "0, 2,1", "--seed",
                               "18446744073709551615", "--transcript", "t.tsv", "--lang", "KOR"},
                              error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->autoplay);
    EXPECT_EQ(line->answers, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(line->seed, 18446744073709551615ull);
    EXPECT_EQ(line->transcript, "t.tsv");
    EXPECT_EQ(line->language, "KOR");
    line = App::ParseCommandLine({"--headless", "--autoplay", "--visit",
                                  "timeline, history,achievements,characters", "--checkpoint", "2"},
                                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->visits,
              (std::vector<std::string>{"timeline", "history", "achievements", "characters"}));
    EXPECT_EQ(line->checkpoint, 2);

    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--autoplay", "--answers", "0,x"},
        {"--headless", "--autoplay", "--answers", "0,,1"},
        {"--headless", "--autoplay", "--answers", "4"},
        {"--headless", "--autoplay", "--answers", ""},
        {"--headless", "--autoplay", "--seed", "-1"},
        {"--headless", "--autoplay", "--seed", "12a"},
        {"--autoplay"},
        {"--headless", "--seed", "1"},
        {"--headless", "--transcript", "t.tsv"},
        {"--headless", "--through-chapters"},
        {"--lang", "GER"},
        {"--lang", "CNS"},
        {"--lang", "English"},
        {"--lang"},
        {"--headless", "--autoplay", "--visit", "timeline,chat"},
        {"--headless", "--autoplay", "--visit", "timeline,,history"},
        {"--headless", "--autoplay", "--checkpoint", "-1"},
        {"--headless", "--autoplay", "--checkpoint", "two"},
        {"--headless", "--visit", "timeline"},
        {"--headless", "--checkpoint", "2"},
        {"--headless", "--to-ending"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

TEST(Autoplay, PlaysTheStarterStoryToItsEndInTheTranscriptsFormat) {
    TempDirectory data("autoplay");
    const Autoplay played = Play(data.Path(), "--answers 0,0,0 --seed 3");
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    ASSERT_FALSE(played.transcript.empty());
    EXPECT_EQ(played.transcript.front(), (std::vector<std::string>{"screen", "prologue"}));
    EXPECT_EQ(played.transcript.back()[0], "end");
    EXPECT_EQ(Lines(played, "end").size(), 1u);
    // Every line has its kind's fields.
    const std::pair<const char*, std::size_t> widths[] = {
        {"entry", 5}, {"popover", 3}, {"answer", 4}, {"command", 5}, {"screen", 2}, {"end", 2}};
    for (const auto& line : played.transcript) {
        bool known = false;
        for (const auto& [kind, width] : widths) {
            if (line[0] != kind) continue;
            known = true;
            EXPECT_EQ(line.size(), width) << line[0] << " " << (line.size() > 1 ? line[1] : "");
        }
        EXPECT_TRUE(known) << line[0];
    }
    // The story as chapter 1 writes it: its first lines, its answers, its commands.
    const auto entries = Lines(played, "entry");
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[0],
              (std::vector<std::string>{"10000200", "message", "-", "Mira has joined the chat."}));
    EXPECT_EQ(entries[1], (std::vector<std::string>{"10000300", "name", "Mira", "Mira"}));
    EXPECT_EQ(entries[2][1], "message");
    EXPECT_EQ(entries[2][2], "Mira");
    const auto answers = Lines(played, "answer");
    ASSERT_GE(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<std::string>{"10000800", "0", "Go down to the harbour"}));
    const auto commands = Lines(played, "command");
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], (std::vector<std::string>{"10000100", "Play", "BGM", "harbour_night"}));
    EXPECT_EQ(commands[2], (std::vector<std::string>{"10000100", "Set", "Route", "4000"}));
    // A line break of a message is written \n; conditions are never listed.
    bool brokenLine = false;
    for (const auto& entry : entries)
        brokenLine |=
            entry[3] == "Look. Not one left burning.\\nAnd the keeper hasn't answered since dusk.";
    EXPECT_TRUE(brokenLine);
    for (const auto& command : commands) {
        for (const char* condition :
             {"Contains", "Is", "Bigger", "BiggerOrEqual", "Less", "LessOrEqual"})
            EXPECT_NE(command[1], condition);
    }
    // The pop-overs and the screen the story hands over to at its end.
    const auto popovers = Lines(played, "popover");
    ASSERT_FALSE(popovers.empty());
    EXPECT_EQ(popovers[0], (std::vector<std::string>{"10000700", "monolog"}));
    // The screen is tapped through as a player would, and the run ends back in play at the
    // reset node it wrote.
    const auto screens = Lines(played, "screen");
    ASSERT_GE(screens.size(), 2u);
    EXPECT_TRUE(screens[1][0] == "death" || screens[1][0] == "dream" || screens[1][0] == "end")
        << screens[1][0];
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "reset node"}));
}

TEST(Autoplay, TheSameAnswersAndSeedGiveTheSameTranscript) {
    TempDirectory first("autoplay"), second("autoplay");
    const Autoplay a = Play(first.Path(), "--answers 1 --seed 11");
    const Autoplay b = Play(second.Path(), "--answers 1 --seed 11");
    ASSERT_EQ(a.run.status, 0) << a.run.output;
    EXPECT_EQ(a.transcript, b.transcript);
}

TEST(Autoplay, StopsAtAChoiceItHasNoAnswerForAndResumesThereNextTime) {
    TempDirectory data("autoplay");
    const Autoplay first = Play(data.Path(), "");
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    EXPECT_EQ(first.transcript.back(), (std::vector<std::string>{"end", "choice without answer"}));
    EXPECT_TRUE(Lines(first, "answer").empty());
    // It quit as a player would: the autosave holds the choice, and the next run starts there.
    const Autoplay second = Play(data.Path(), "--answers 1");
    ASSERT_EQ(second.run.status, 0) << second.run.output;
    const auto entries = Lines(second, "entry");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0][0], "10000800");
    // Straight into the chat: no prologue this time.
    EXPECT_NE(second.transcript.front(), (std::vector<std::string>{"screen", "prologue"}));
    const auto answers = Lines(second, "answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<std::string>{"10000800", "1", "Stay inside and wait"}));
    // That way leads to the end of the first night without another choice, and through its
    // dream into chapter 2.
    EXPECT_EQ(Lines(second, "screen").front(), (std::vector<std::string>{"dream"}));
    EXPECT_EQ(second.transcript.back(), (std::vector<std::string>{"end", "reset node"}));
}

// The position of the first line of `kind` whose first field is `id`, or the transcript's size.
std::size_t IndexOf(const Autoplay& played, const std::string& kind, const std::string& id) {
    for (std::size_t i = 0; i < played.transcript.size(); ++i) {
        const auto& line = played.transcript[i];
        if (line.size() > 1 && line[0] == kind && line[1] == id) return i;
    }
    return played.transcript.size();
}

TEST(Autoplay, TapsOnAFocusedLineAsAPlayerWould) {
    TempDirectory data("autoplay");
    // Down to the harbour, the truth to Jun, then the keeper's own lamp: his focused
    // "Not yet." holds the chat until a tap, and the ending lies past it.
    const Autoplay played = Play(data.Path(), "--answers 0,0,3");
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    const std::vector<std::string> notYet = {"entry", "10003400", "message", "The Keeper",
                                             "Not yet."};
    const auto at = std::find(played.transcript.begin(), played.transcript.end(), notYet);
    ASSERT_NE(at, played.transcript.end());
    const auto focused = static_cast<std::size_t>(at - played.transcript.begin());
    const std::vector<std::string> shown = {"command", "10003300", "Show", "End", "6002"};
    EXPECT_NE(std::find(at, played.transcript.end(), shown), played.transcript.end());
    EXPECT_GT(IndexOf(played, "entry", "10003300"), focused);
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "reset node"}));
}

TEST(Autoplay, ThroughChaptersPlaysOnPastADreamIntoChaptersNotYetPlayed) {
    TempDirectory plain("autoplay"), through("autoplay");
    const Autoplay once = Play(plain.Path(), "--answers 1");
    ASSERT_EQ(once.run.status, 0) << once.run.output;
    EXPECT_EQ(IndexOf(once, "entry", "20000200"), once.transcript.size());
    const Autoplay on = Play(through.Path(), "--answers 1 --through-chapters");
    ASSERT_EQ(on.run.status, 0) << on.run.output;
    // Past the first night's dream into chapter 2, and past its own into chapter 3.
    const std::size_t second = IndexOf(on, "entry", "20000200");
    const std::size_t third = IndexOf(on, "entry", "30000200");
    ASSERT_LT(second, on.transcript.size());
    ASSERT_LT(third, on.transcript.size());
    EXPECT_LT(IndexOf(on, "command", "10003200"), second);
    EXPECT_LT(second, third);
}

TEST(Autoplay, AnAnswerThatIsNotOnTheChoiceEndsTheRunThere) {
    TempDirectory data("autoplay");
    const Autoplay played = Play(data.Path(), "--answers 3");
    EXPECT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_NE(played.run.output.find("answer 3 at node 10000800: the choice has 2 buttons"),
              std::string::npos)
        << played.run.output;
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "choice without answer"}));
}

TEST(Autoplay, PlaysInTheLanguageItIsGiven) {
    TempDirectory data("autoplay");
    const Autoplay played = Play(data.Path(), "--lang KOR");
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    const auto entries = Lines(played, "entry");
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries[0][3], "Mira has joined the chat.");
    EXPECT_FALSE(entries[0][3].empty());
}

// The starter story's assets, with chapter 1 replaced by the given nodes and texts.
class Chapter1Assets {
public:
    Chapter1Assets(const std::vector<ChatData>& nodes, const std::vector<ChatLanguage>& texts) {
        AppTesting::LinkStarterAssets(_folder.Path(), {"ChatData1.bytes", "Chat1ENG.bytes"});
        WriteFile(_folder.Path() / "Data/ChatData1.bytes", TableBytes(nodes));
        WriteFile(_folder.Path() / "Data/Chat1ENG.bytes", TableBytes(texts));
    }
    std::string Path() const { return _folder.Path().string(); }

private:
    TempDirectory _folder{"autoplay"};
};

TEST(Autoplay, AStoryErrorEndsTheRunWithItsNodeAndExitsOne) {
    // The second line leads nowhere.
    ChatData first = ChatNode(10000100, {10000200});
    first.type = 0;
    const Chapter1Assets assets({first, ChatNode(10000200, {10000999})},
                                {ChatText(10000100, ""), ChatText(10000200, "Hello.")});
    TempDirectory data("autoplay");
    const Autoplay played = Play(data.Path(), "", assets.Path());
    EXPECT_EQ(played.run.status, 1) << played.run.output;
    ASSERT_FALSE(played.transcript.empty());
    const auto& end = played.transcript.back();
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0], "end");
    EXPECT_EQ(end[1].rfind("story error: node 10000999: ", 0), 0u) << end[1];
    EXPECT_NE(played.run.output.find("10000999"), std::string::npos);
}

TEST(Autoplay, AStoryThatNeverEndsStopsAfterTenThousandNodes) {
    ChatData first = ChatNode(10000100, {10000200});
    first.type = 0;
    ChatData loop = ChatNode(10000200, {10000200});
    loop.delay = 0;
    const Chapter1Assets assets({first, loop},
                                {ChatText(10000100, ""), ChatText(10000200, "Again.")});
    TempDirectory data("autoplay");
    const Autoplay played = Play(data.Path(), "", assets.Path());
    EXPECT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "node limit"}));
    EXPECT_EQ(Lines(played, "entry").size(), 10000u - 1u);
}

// The endings fixture played whole: an ending, the tabs looked at, a restart from the
// choice's checkpoint, a death, and the tabs again.
using Story = Platform::Testing::EndingsFixture;

std::vector<std::vector<std::string>> Shown(const Autoplay& played, const std::string& tab,
                                            std::size_t visit) {
    std::vector<std::vector<std::string>> rows;
    std::size_t visits = 0;
    for (const auto& line : played.transcript) {
        if (line[0] == "visit" && line[1] == tab) ++visits;
        if (line[0] == "shown" && line[1] == tab && visits == visit + 1)
            rows.emplace_back(line.begin() + 2, line.end());
    }
    return rows;
}

std::vector<std::string> Kinds(const Autoplay& played, const std::vector<std::string>& kinds) {
    std::vector<std::string> found;
    for (const auto& line : played.transcript)
        if (std::find(kinds.begin(), kinds.end(), line[0]) != kinds.end())
            found.push_back(line[0] + " " + (line.size() > 1 ? line[1] : ""));
    return found;
}

TEST(AutoplayPlaythrough, VisitsTheTabsRestartsFromACheckpointAndPlaysOn) {
    const Story story;
    TempDirectory data("autoplay");
    const Autoplay played =
        Play(data.Path(),
             "--answers " + std::to_string(Story::Tower) + "," + std::to_string(Story::Breakwater) +
                 " --visit timeline,history --checkpoint 2",
             story.Path().string());
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    // The order of the run: the ending and its board, the tabs, the restart, the death, the
    // tabs again.
    EXPECT_EQ(
        Kinds(played, {"screen", "visit", "pause", "restart", "end"}),
        (std::vector<std::string>{"screen prologue", "screen end", "screen credits",
                                  "screen endings", "screen prologue", "visit timeline",
                                  "visit history", "pause reset node", "restart 2", "screen death",
                                  "visit timeline", "visit history", "end reset node"}));
    const auto restarts = Lines(played, "restart");
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], (std::vector<std::string>{"2", std::to_string(Story::ChoiceNode)}));
    // The tower's route is new on the first visit, and no longer on the second; the
    // timeline's rows are the fixture's four records, top down.
    const auto first = Shown(played, "timeline", 0);
    const auto second = Shown(played, "timeline", 1);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(first[2], (std::vector<std::string>{"2", "new", "checkpoint_choice"}));
    EXPECT_EQ(second[2], (std::vector<std::string>{"2", "open", "checkpoint_choice"}));
    EXPECT_EQ(first[3][0], "3");
    EXPECT_EQ(first[3][1], "new");
    EXPECT_EQ(second[3][1], "open");
    // The fixture unlocks no history entry: every one is shown locked, both times.
    for (std::size_t visit = 0; visit < 2; ++visit) {
        const auto history = Shown(played, "history", visit);
        ASSERT_FALSE(history.empty());
        for (const auto& row : history) {
            EXPECT_EQ(row[1], "locked") << row[0];
            EXPECT_EQ(row[2], "???") << row[0];
        }
    }
    // After the restart play goes on at the choice: the next answer is the breakwater's.
    const auto answers = Lines(played, "answer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1],
              (std::vector<std::string>{std::to_string(Story::ChoiceNode),
                                        std::to_string(Story::Breakwater), "Walk the breakwater"}));
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "reset node"}));
}

TEST(AutoplayPlaythrough, ARestartFromWhatIsNoOpenCheckpointEndsTheRunThere) {
    const Story story;
    const struct {
        const char* record;
        const char* reason;
    } cases[] = {{"3", "timeline record 3 is not a checkpoint"},
                 {"2", "the checkpoint of timeline record 2 is locked"},
                 {"40", "timeline record 40 is not a checkpoint"}};
    for (const auto& c : cases) {
        TempDirectory data("autoplay");
        // Stopped at the first choice: only the first line's route is reached.
        const Autoplay played =
            Play(data.Path(), std::string("--checkpoint ") + c.record, story.Path().string());
        EXPECT_EQ(played.run.status, 0) << played.run.output;
        EXPECT_NE(played.run.output.find(c.reason), std::string::npos) << played.run.output;
        EXPECT_TRUE(Lines(played, "restart").empty()) << c.record;
        EXPECT_EQ(Lines(played, "pause"),
                  (std::vector<std::vector<std::string>>{{"choice without answer"}}));
        EXPECT_EQ(played.transcript.back(),
                  (std::vector<std::string>{"end", "checkpoint refused"}));
    }
}

// A dream numbered as a first ending asks for the review when no story has been finished;
// the autoplay declines it as a player would, and is not asked again.
TEST(AutoplayPlaythrough, DeclinesTheReviewRequestAndIsNotAskedAgain) {
    const Story story;
    TempDirectory data("autoplay");
    const std::string morning = "--answers " + std::to_string(Story::Morning);
    const Autoplay first = Play(data.Path(), morning, story.Path().string());
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    EXPECT_EQ(Lines(first, "popup"),
              (std::vector<std::vector<std::string>>{
                  {"Are you enjoying Lanternfall?", "Not really"},
                  {"Would you tell us what we could do better?", "No, thanks"}}));
    EXPECT_EQ(Kinds(first, {"screen", "end"}),
              (std::vector<std::string>{"screen prologue", "screen dream", "screen review",
                                        "end reset node"}));
    // The next run comes back through the morning to the same dream: no request this time.
    const Autoplay second = Play(data.Path(), morning, story.Path().string());
    ASSERT_EQ(second.run.status, 0) << second.run.output;
    EXPECT_EQ(Lines(second, "entry").front()[0], std::to_string(Story::MorningNode));
    // Its one popup is the window of other games, which comes on entering play from the
    // second visit on: closed as a player closes it, to tap the end screen below it.
    EXPECT_EQ(Lines(second, "popup"),
              (std::vector<std::vector<std::string>>{{"More stories from us", ""}}));
    EXPECT_EQ(Kinds(second, {"screen", "end"}),
              (std::vector<std::string>{"screen dream", "end reset node"}));
}

// One run of the whole fixture story, as a player plays it: the prologue, a death and the
// retry at the choice, a dream (its review request declined) into the morning, the ending
// with its credit roll and board (the window of other games, which came with the morning,
// closed to tap the end screen), and back in play at the first node through the prologue.
TEST(AutoplayPlaythrough, PlaysTheWholeStoryThroughADeathADreamAndAnEndingBackIntoPlay) {
    const Story story;
    TempDirectory data("autoplay");
    const Autoplay played =
        Play(data.Path(),
             "--to-ending --answers " + std::to_string(Story::Breakwater) + "," +
                 std::to_string(Story::Morning) + "," + std::to_string(Story::Tower),
             story.Path().string());
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_EQ(Kinds(played, {"screen", "answer", "popup", "end"}),
              (std::vector<std::string>{
                  "screen prologue", "answer " + std::to_string(Story::ChoiceNode), "screen death",
                  "answer " + std::to_string(Story::ChoiceNode), "screen dream", "screen review",
                  "popup Are you enjoying Lanternfall?",
                  "popup Would you tell us what we could do better?",
                  "answer " + std::to_string(Story::ChoiceNode), "screen end",
                  "popup More stories from us", "screen credits", "screen endings",
                  "screen prologue", "end reset node"}));
    // The hand-overs as the script gave them, and each retry where its record resumes.
    std::vector<std::string> shows;
    for (const auto& command : Lines(played, "command"))
        if (command[1] == "Show") shows.push_back(command[2] + " " + command[3]);
    EXPECT_EQ(shows, (std::vector<std::string>{"Death " + std::to_string(Story::Death),
                                               "Dream " + std::to_string(Story::Dream),
                                               "End " + std::to_string(Story::Ending)}));
    std::vector<std::string> entries;
    for (const auto& entry : Lines(played, "entry")) entries.push_back(entry[0]);
    const std::vector<std::string> expected = {
        "10000100", "10000200", "10000300",               // the breakwater
        "10000200", "10000400",                           // back at the choice; the morning
        "10000600", "10000200", "10000500", "10000700"};  // the morning; the tower
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(played.transcript.back(), (std::vector<std::string>{"end", "reset node"}));

    // What the run left in the saves: back at the first node with an empty chat, one clear,
    // both routes reached and the tower's night filed, the roll seen, the review dealt with.
    Platform::DataDirectory::Set(data.Path());
    Platform::SaveStore::SetDirectory(data.Path());
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    using Corvane::Utility::DataManager;
    DataManager::ResetForTests();
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, Story::FirstNode);
    EXPECT_EQ(DataManager::ClearCount(), 1);
    EXPECT_TRUE(DataManager::GetRouteState(Story::FirstRoute));
    EXPECT_TRUE(DataManager::GetRouteState(Story::TowerRoute));
    EXPECT_FALSE(DataManager::GetEventContains(Story::Event));
    EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
    EXPECT_TRUE(DataManager::ReviewState());
    std::vector<Corvane::Data::SavedChatData> filed;
    DataManager::LoadChatData(filed, Story::TowerRoute);
    ASSERT_FALSE(filed.empty());
    EXPECT_EQ(filed.back().id, Story::TowerNode);
    DataManager::ResetForTests();
}

}  // namespace

namespace {

TEST(WarpCommandLine, TakesAChatIdAndRefusesAnythingElse) {
    std::string error;
    auto line = App::ParseCommandLine({"--warp", "20000100"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->warp, 20000100);
    line = App::ParseCommandLine({"--headless", "--autoplay", "--warp", "-2147483648"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->warp, INT32_MIN);
    EXPECT_FALSE(App::ParseCommandLine({}, error)->warp);

    const std::vector<std::vector<std::string>> bad = {
        {"--warp"},
        {"--warp", ""},
        {"--warp", "chapter2"},
        {"--warp", "20000100x"},
        {"--warp", "2147483648"},
        {"--warp", "1.5"},
        {"--headless", "--warp", "20000100"},
        {"--headless", "--explore", "--warp", "20000100"},
        {"--demo-ui", "--warp", "20000100"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(App::ParseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

// The game starts where the console's jump would put it, in a chapter no earlier start has
// loaded, with an empty chat log, and keeps the rest of the saved game.
TEST(Autoplay, WarpStartsTheGameAtTheChatIdWithAnEmptyChatLog) {
    TempDirectory data("autoplay");
    const Autoplay first = Play(data.Path(), "");
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    ASSERT_FALSE(Lines(first, "entry").empty());
    const Autoplay warped = Play(data.Path(), "--warp 20000100");
    ASSERT_EQ(warped.run.status, 0) << warped.run.output;
    const auto entries = Lines(warped, "entry");
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) EXPECT_EQ(entry[0].substr(0, 1), "2") << entry[0];
    const auto commands = Lines(warped, "command");
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0][0], "20000100");
}

TEST(Autoplay, AWarpToANodeThatDoesNotExistEndsInAStoryErrorNamingIt) {
    TempDirectory data("autoplay");
    const Autoplay warped = Play(data.Path(), "--warp 10009900");
    EXPECT_EQ(warped.run.status, 1) << warped.run.output;
    EXPECT_NE(warped.run.output.find("10009900"), std::string::npos) << warped.run.output;
}

}  // namespace
