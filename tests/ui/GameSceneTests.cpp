// The whole game, played as a player plays it: through the loading screen and the prologue,
// chapter 1 to its first choice, an answer, the app put away, and the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"

namespace {

using Corvane::Utility::DataManager;
using UiTesting::GameHarness;

constexpr std::int32_t FirstChoice = 10000800;

std::vector<std::string> Entries(const std::vector<Corvane::Data::SavedChatData>& log) {
    std::vector<std::string> entries;
    for (const auto& entry : log)
        entries.push_back(std::to_string(entry.id) + (entry.isNameCell ? ":name" : ""));
    return entries;
}

void EnterTheGame(GameHarness& game) {
    ASSERT_TRUE(game.StartIntoGame());
}

TEST(WholeGame, ResumesAfterAnAnsweredChoiceWhereThePlayerLeftIt) {
    GameHarness game;
    EnterTheGame(game);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.Chat().Runner().Count() == 0 && !game.Chat().data.empty() &&
                   game.Chat().data.back().id == FirstChoice;
        },
        120));
    EXPECT_EQ(DataManager::Id, FirstChoice);
    // The answer is a button on screen, tapped like any other.
    Platform::Text* answer = game.Driver().FindText("Go down to the harbour");
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(game.Driver().IsVisible(*answer));
    game.Driver().Tap(*answer);
    const std::int32_t next = DataManager::Id;
    EXPECT_NE(next, FirstChoice);
    const std::vector<std::string> shown = Entries(game.Chat().data);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::to_string(FirstChoice)), 0);
    // The player puts the game away: it saves.
    game.Driver().LoseFocus();

    game.Restart();
    EnterTheGame(game);
    // The chat is where it was, and the node the answer led to comes next.
    EXPECT_EQ(Entries(game.Chat().data), shown);
    EXPECT_EQ(DataManager::Id, next);
    EXPECT_TRUE(game.screens.empty());
    ASSERT_TRUE(game.RunUntil([&] { return !game.presented.empty(); }, 20));
    EXPECT_EQ(game.presented.front(), next);
    // The restored messages are on screen, under the new one.
    EXPECT_NE(game.Driver().FindText("I'm here. What do you mean, at once?"), nullptr);
}

}  // namespace

namespace {

TEST(WholeGame, ADeathShowsItsPageAndATapResumesWhereTheDeathSendsThePlayer) {
    UiTesting::GameHarnessOptions options;
    options.savedChatId = 10002900;  // "The fog closes over the breakwater." Show Death 5001
    GameHarness game(options);
    EnterTheGame(game);
    ASSERT_TRUE(game.RunUntil([&] { return !game.screens.empty(); }, 20));
    EXPECT_EQ(game.screens, (std::vector<std::string>{"death"}));
    EXPECT_FALSE(game.Game().autoSaveEnabled);
    EXPECT_FALSE(game.Game().EnableEscapeInteraction());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Driver().FindText("Lost in the Fog") != nullptr; }));
    EXPECT_NE(game.Driver().FindText("The harbour keeps what it takes."), nullptr);
    // The page takes a tap only after a moment, and only one.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Driver().FindText("Tap to continue") != nullptr; }));
    game.Driver().Tap(*game.Driver().FindText("Lost in the Fog"));
    game.Driver().Tap(*game.Driver().FindText("Lost in the Fog"));
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 2; }));
    game.Driver().RunFor(2);
    EXPECT_EQ(game.gameStarts, 2);
    // Play resumes at the death's node, with the log the death emptied.
    EXPECT_EQ(DataManager::Id, 10000800);
    EXPECT_EQ(game.presented.back(), 10000800);
    EXPECT_EQ(Entries(game.Chat().data), (std::vector<std::string>{"10000800"}));
    EXPECT_EQ(game.Driver().FindText("Lost in the Fog"), nullptr);
}

}  // namespace
