// lanternfall --headless --autoplay, run as a writer's tool runs it: the transcript's lines,
// the ends, the autosave on quit and the resume, a story error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "app/CommandLine.h"
#include "support/CommandRun.h"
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
        {"--lang"}};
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

}  // namespace
