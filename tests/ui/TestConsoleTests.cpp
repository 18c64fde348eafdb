// The developer's test console in the whole game: opened with F12, typed into through the
// keyboard as a developer types, it jumps, edits characters and unlocks everything at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "state/DataManager.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"
#include "tables/Table.h"
#include "ui/GameTestUIComponent.h"

namespace {

using Corvane::UI::GameTestUIComponent;
using Corvane::Utility::DataManager;
using Platform::InputField;
using Platform::Key;
using UiTesting::GameHarness;

constexpr std::int32_t ChapterOneStart = 10000100;
constexpr std::int32_t ChapterTwoStart = 20000100;

TEST(TestConsoleSetting, OnlyADevelopmentRunOrTheSettingAllowsIt) {
    Platform::Testing::ScratchDirectory dir;
    ::unsetenv("LANTERNFALL_TEST_CONSOLE");
    EXPECT_FALSE(GameTestUIComponent::IsAllowed(false));
    EXPECT_TRUE(GameTestUIComponent::IsAllowed(true));
    std::ofstream(dir.Path() / "lanternfall.conf") << "test_console = on\n";
    EXPECT_TRUE(GameTestUIComponent::IsAllowed(false));
    ::setenv("LANTERNFALL_TEST_CONSOLE", "off", 1);
    EXPECT_FALSE(GameTestUIComponent::IsAllowed(false));
    EXPECT_TRUE(GameTestUIComponent::IsAllowed(true));
    ::unsetenv("LANTERNFALL_TEST_CONSOLE");
    // A value that is neither on nor off leaves it off, and says so.
    std::ofstream(dir.Path() / "lanternfall.conf") << "test_console = sometimes\n";
    Platform::Testing::LogCapture log;
    EXPECT_FALSE(GameTestUIComponent::IsAllowed(false));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("test_console \"sometimes\""), std::string::npos);
}

TEST(TestConsoleNumbers, OnlyAWhole32BitNumberIsAnId) {
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {"20000100", 20000100},
        {"-5", -5},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {" 100", std::nullopt},
        {"100 ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(GameTestUIComponent::ParseNumber(text), number) << text;
}

// Before the start-up tables are read there is no game to enter: the jump waits for them.
TEST(TestConsoleStartUp, AJumpBeforeTheTablesAreReadIsRefusedUntilTheyAre) {
    GameHarness game;
    auto& console = game.Scene().Emplace<GameTestUIComponent>(game.Scene());
    game.Start();
    ASSERT_FALSE(game.Loading().IsInteractable());
    game.Driver().PressKey(Key::F12);
    console.gameIdInputField->SetText(std::to_string(ChapterTwoStart));
    console.SetGameId();
    EXPECT_NE(console.Status().find("cannot be entered yet"), std::string::npos);
    EXPECT_TRUE(console.IsShown());
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(game.gameStarts, 0);
    // Once the loading screen takes its tap, the jump enters through it, at the chat id.
    console.SetGameId();
    EXPECT_FALSE(game.Loading().IsInteractable());
    ASSERT_TRUE(game.RunUntilStarted());
    EXPECT_EQ(DataManager::Chapter(), 2);
}

class TestConsole : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.StartIntoGame());
        console = &game.Scene().Emplace<GameTestUIComponent>(game.Scene());
        game.Root().onEntryFailed.AddListener(
            [this](std::int32_t id, const std::string&) { failures.push_back(id); });
        game.Chat().onStoryError.AddListener(
            [this](std::int32_t id, const std::string&) { failures.push_back(id); });
    }

    Platform::Node& Part(const std::string& path) {
        Platform::Node* node = game.Scene().PopupLayer().Find("TestConsole/Panel/" + path);
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    void Open() {
        game.Driver().PressKey(Key::F12);
        ASSERT_TRUE(console->IsShown());
    }
    // As a developer does it: a tap on the field, the old text taken out, the new typed, Enter.
    void Type(InputField& field, const std::string& text) {
        game.Driver().Tap(field);
        game.Driver().PressKey(Key::End);
        // One Backspace a character at the most: a Backspace that takes nothing fails here
        // instead of spinning until the time-out.
        for (std::size_t left = field.String().size(); left > 0 && !field.String().empty(); --left)
            game.Driver().PressKey(Key::Backspace);
        EXPECT_EQ(field.String(), "") << "Backspace did not empty the field";
        game.Driver().TypeText(text);
        game.Driver().PressKey(Key::Enter);
    }
    void Tap(const std::string& path) { game.Driver().Tap(Part(path)); }

    GameHarness game;
    GameTestUIComponent* console = nullptr;
    std::vector<std::int32_t> failures;
};

TEST_F(TestConsole, F12OpensItWithTheCurrentChatIdAndClosesIt) {
    EXPECT_FALSE(console->IsShown());
    Open();
    EXPECT_EQ(console->gameIdInputField->String(), std::to_string(DataManager::Id));
    EXPECT_TRUE(game.Driver().IsVisible(Part("GameIdRow/JumpButton")));
    // F12 while a field is being edited still closes the console, and ends the edit.
    game.Driver().Tap(*console->characterIdInputField);
    game.Driver().TypeText("1");
    game.Driver().PressKey(Key::F12);
    EXPECT_FALSE(console->IsShown());
    EXPECT_FALSE(console->characterIdInputField->IsFocused());
    EXPECT_EQ(console->characterIndex, 1);
    game.Driver().PressKey(Key::F12);
    EXPECT_TRUE(console->IsShown());
    Tap("CloseButton");
    EXPECT_FALSE(console->IsShown());
}

TEST_F(TestConsole, TheBackKeyClosesTheConsoleBeforeAnythingUnderIt) {
    Open();
    game.Driver().PressBack();
    EXPECT_FALSE(console->IsShown());
    EXPECT_EQ(game.Game().QuitPopup(), nullptr);
    // Closed by its own button, it leaves the back key to the game screen again.
    Open();
    Tap("CloseButton");
    game.Driver().PressBack();
    EXPECT_FALSE(console->IsShown());
    EXPECT_NE(game.Game().QuitPopup(), nullptr);
}

TEST_F(TestConsole, TextThatIsNotAChatIdChangesNothing) {
    // The story waits at its first choice, so that the chat id holds still.
    ASSERT_TRUE(game.RunUntilChatIdle());
    Open();
    const std::int32_t before = DataManager::Id;
    for (const char* text : {"", "abc", "12abc", "2147483648", "1.5", "-"}) {
        SCOPED_TRACE(text);
        Type(*console->gameIdInputField, text);
        Tap("GameIdRow/JumpButton");
        game.Driver().RunFor(2);
        EXPECT_EQ(DataManager::Id, before);
        EXPECT_EQ(game.gameStarts, 1);
        EXPECT_TRUE(console->IsShown());
        EXPECT_TRUE(game.Game().IsActive());
        EXPECT_NE(console->Status().find("is not a chat id"), std::string::npos);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(TestConsole, AJumpIntoAChapterNotYetLoadedPlaysItAndIsWhereTheNextStartResumes) {
    ASSERT_EQ(DataManager::Chapter(), 1);
    Open();
    Type(*console->gameIdInputField, std::to_string(ChapterTwoStart));
    game.gameStarts = 0;
    ASSERT_GT(game.Chat().Runner().Count(), 0u);  // chapter 1 is still being told
    Tap("GameIdRow/JumpButton");
    EXPECT_FALSE(console->IsShown());
    // The story stopped where it was: no line of chapter 1 runs (and saves) during the fade.
    EXPECT_EQ(game.Chat().Runner().Count(), 0u);
    ASSERT_TRUE(game.RunUntilStarted()) << console->Status();
    EXPECT_EQ(DataManager::Chapter(), 2);
    ASSERT_TRUE(game.RunUntil(
        [&] { return !game.presented.empty() && game.presented.back() / 10000000 == 2; }));
    // The chat starts over at the node: nothing of chapter 1 is in its log.
    for (const auto& entry : game.Chat().data) EXPECT_EQ(entry.id / 10000000, 2) << entry.id;
    EXPECT_TRUE(failures.empty());
    game.Restart();
    ASSERT_TRUE(game.StartIntoGame());
    EXPECT_EQ(DataManager::Chapter(), 2);
}

// Nothing checks that the node exists: a chat id without one (a node missing from a loaded
// chapter, a chapter there are no tables for, a negative number) is entered and reported
// where the story stops, the game keeps running, and the console jumps on from there.
TEST_F(TestConsole, AnIdWithoutANodeIsReportedAndTheConsoleStillJumpsOn) {
    for (const std::int32_t id : {10009900, 90000100, -5}) {
        SCOPED_TRACE(id);
        failures.clear();
        Open();
        Type(*console->gameIdInputField, std::to_string(id));
        Tap("GameIdRow/JumpButton");
        ASSERT_TRUE(game.RunUntil([&] { return !failures.empty(); }, 30));
        EXPECT_EQ(failures.front(), id);
        EXPECT_EQ(DataManager::Id, id);
        // The player is told where the story stopped; the developer reads it and goes on.
        game.Driver().RequireText("The story cannot go on from here (node " + std::to_string(id) +
                                  ").");
        game.Driver().TapText("OK");
        Open();
        Type(*console->gameIdInputField, std::to_string(ChapterOneStart));
        game.gameStarts = 0;
        Tap("GameIdRow/JumpButton");
        ASSERT_TRUE(game.RunUntilStarted()) << console->Status();
        ASSERT_TRUE(game.RunUntil(
            [&] { return !game.presented.empty() && game.presented.back() == ChapterOneStart; }));
    }
}

TEST_F(TestConsole, ANumberThatIsNoCharacterEmptiesTheStatAndApplyingChangesNothing) {
    Open();
    std::vector<std::int32_t> stats;
    for (std::int32_t key : ::Table::Character.Keys())
        stats.push_back(DataManager::GetCharacterStat(key));
    Type(*console->characterIdInputField, "99");
    EXPECT_EQ(console->characterIndex, -1);
    EXPECT_EQ(console->characterStatInputField->String(), "");
    Type(*console->characterStatInputField, "50");
    EXPECT_EQ(console->characterStat, 0);
    Tap("StatRow/ApplyButton");
    Tap("CharacterRow/StateButton");
    std::vector<std::int32_t> after;
    for (std::int32_t key : ::Table::Character.Keys())
        after.push_back(DataManager::GetCharacterStat(key));
    EXPECT_EQ(after, stats);
    // Text that is no number leaves the selection as it was.
    Type(*console->characterIdInputField, "one");
    EXPECT_EQ(console->characterIndex, -1);
}

TEST_F(TestConsole, ACharactersStatIsWrittenAsTypedAndItsUnlockToggles) {
    Open();
    const std::int32_t character = 1;
    ASSERT_TRUE(::Table::Character.ContainsKey(character));
    DataManager::SetCharacterStat(character, 42);
    Type(*console->characterIdInputField, std::to_string(character));
    EXPECT_EQ(console->characterIndex, character);
    EXPECT_EQ(console->characterStatInputField->String(), "42");
    // Past the bounds the story keeps to: the console writes what it is given.
    Type(*console->characterStatInputField, "150");
    Tap("StatRow/ApplyButton");
    EXPECT_EQ(DataManager::GetCharacterStat(character), 150);
    const bool unlocked = DataManager::GetCharacterState(character);
    Tap("CharacterRow/StateButton");
    EXPECT_EQ(DataManager::GetCharacterState(character), !unlocked);
    Tap("CharacterRow/StateButton");
    EXPECT_EQ(DataManager::GetCharacterState(character), unlocked);
    EXPECT_NE(console->Status().find("stat 150"), std::string::npos);
}

TEST_F(TestConsole, EachRowUnlocksAndLocksEveryEntryOfItsTable) {
    struct Row {
        const char* path;
        std::vector<std::int32_t> keys;
        bool (*state)(std::int32_t);
    };
    const Row rows[] = {
        {"AchievementRow", ::Table::Achievement.Keys(), &DataManager::GetAchievementState},
        {"HistoryRow", ::Table::History.Keys(), &DataManager::GetHistoryState},
        {"RouteRow", ::Table::Route.Keys(), &DataManager::GetRouteState},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ASSERT_FALSE(row.keys.empty());
        Tap(std::string(row.path) + "/UnlockButton");
        for (std::int32_t key : row.keys) EXPECT_TRUE(row.state(key)) << key;
        Tap(std::string(row.path) + "/LockButton");
        for (std::int32_t key : row.keys) EXPECT_FALSE(row.state(key)) << key;
    }
}

}  // namespace
