// The death, dream and ending hand-overs played through the starter story in a whole game:
// each screen fades in over the chat, takes one tap after its delay, and play comes back at
// the ending's reset node with the state the command left; the ending leads through the
// credit roll (the first time only) to the board of endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/DeathUIComponent.h"
#include "ui/EndUIComponent.h"
#include "ui/EndingCreditUIComponent.h"
#include "ui/PrologueUIComponent.h"

namespace {

using Corvane::UI::DeathUIComponent;
using Corvane::UI::EndingCreditUIComponent;
using Corvane::UI::EndUIComponent;
using Corvane::Utility::DataManager;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

// Starter chapter 1: a walk along the breakwater ends in the fog, the first night ends in a
// dream, blowing out the keeper's lamp ends the story.
constexpr std::int32_t DeathNode = 10002900;
constexpr std::int32_t DreamNode = 10003200;
constexpr std::int32_t KeeperNode = 10002000;

GameHarnessOptions At(std::int32_t chatId) {
    GameHarnessOptions options;
    options.savedChatId = chatId;
    return options;
}

void Enter(GameHarness& game) {
    ASSERT_TRUE(game.StartIntoGame());
}

int Count(const std::vector<std::string>& screens, const std::string& name) {
    return static_cast<int>(std::count(screens.begin(), screens.end(), name));
}

// The keeper's "Not yet." holds the story until the player taps the chat.
void ReleaseTheKeepersLastWord(GameHarness& game) {
    auto& chat = *game.Game().chatUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return chat.IsHaltedAtNode(); }, 30));
    game.Driver().Tap(chat.View());
}

TEST(DeathScreen, TakesOneTapAfterItsDelayAndPlayResumesAtTheResetNodeWithAnEmptyChat) {
    GameHarness game(At(DeathNode));
    Enter(game);
    DeathUIComponent& death = *game.Game().deathUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return death.IsShown(); }, 20));
    EXPECT_EQ(game.screens, (std::vector<std::string>{"death"}));
    EXPECT_EQ(death.titleText->String(), ::Table::Language[5001].content);
    EXPECT_EQ(death.subtitleText->String(), ::Table::Language[5101].content);
    EXPECT_FALSE(game.Game().autoSaveEnabled);
    // A tap before the delay does nothing, and the prompt is not yet shown.
    game.Driver().RunFor(0.5);
    EXPECT_FALSE(death.continueText->ActiveSelf());
    game.Driver().Tap(death.RectTransform());
    game.Driver().RunFor(0.5);
    EXPECT_TRUE(death.IsShown());
    EXPECT_EQ(game.gameStarts, 1);
    ASSERT_TRUE(game.RunUntil([&] { return death.interactable; }, 10));
    EXPECT_TRUE(death.continueText->ActiveSelf());
    // Two quick taps start one move.
    game.Driver().Tap(death.RectTransform());
    game.Driver().Tap(death.RectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 2; }, 20));
    game.Driver().RunFor(3);
    EXPECT_EQ(game.gameStarts, 2);
    EXPECT_FALSE(death.IsShown());
    const auto resumed = std::find(game.presented.begin(), game.presented.end(), 10000800);
    EXPECT_NE(resumed, game.presented.end());
}

TEST(EndScreen, ADreamGoesBackIntoPlayThroughThePrologueOfTheNextChapter) {
    GameHarness game(At(DreamNode));
    Enter(game);
    DataManager::SetEventContains(12);
    const std::int32_t clears = DataManager::ClearCount();
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    EXPECT_EQ(Count(game.screens, "dream"), 1);
    EXPECT_FALSE(end.showEndCredit);
    EXPECT_EQ(end.titleText->String(), ::Table::Language[7001].content);
    ASSERT_NE(end.image->Sprite(), nullptr);
    EXPECT_FLOAT_EQ(end.image->Width(), 1080);
    EXPECT_FLOAT_EQ(end.image->Height(), 1920);
    // The dream kept the events and the clear count and wrote its reset node.
    EXPECT_TRUE(DataManager::GetEventContains(12));
    EXPECT_EQ(DataManager::ClearCount(), clears);
    EXPECT_EQ(DataManager::Id, 20000100);

    game.Driver().Tap(end.RectTransform());
    auto& prologue =
        dynamic_cast<Corvane::UI::PrologueUIComponent&>(*game.Game().prologueUIComponent);
    ASSERT_TRUE(game.RunUntil([&] { return prologue.interactable; }, 20));
    EXPECT_EQ(Count(game.screens, "prologue"), 1);
    EXPECT_EQ(game.gameStarts, 1);
    EXPECT_TRUE(game.Chat().data.empty());
    ASSERT_NE(prologue.image->Sprite(), nullptr);
    game.Driver().Tap(prologue.RectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.gameStarts == 2; }, 20));
    ASSERT_TRUE(game.RunUntil(
        [&] { return !game.presented.empty() && game.presented.back() / 10000000 == 2; }, 20));
    EXPECT_EQ(DataManager::Chapter(), 2);
}

// From the keeper's lamp room to the end: the route is filed, the ending clears stats and
// events and counts one clear, the roll plays once and the board shows the routes reached.
TEST(EndingCredits, RollOnceThenTheBoardAndTheRestartGoesBackToTheResetNode) {
    GameHarness game(At(KeeperNode));
    Enter(game);
    DataManager::SetEventContains(12);
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.Driver().FindVisibleText("Blow out the keeper's own lamp"); }, 30));
    game.Driver().TapText("Blow out the keeper's own lamp");
    ReleaseTheKeepersLastWord(game);
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    EXPECT_TRUE(end.showEndCredit);
    EXPECT_EQ(DataManager::ClearCount(), 1);
    EXPECT_FALSE(DataManager::GetEventContains(12));
    EXPECT_EQ(DataManager::GetCharacterStat(3), 0);
    EXPECT_TRUE(DataManager::GetRouteState(4001));
    std::vector<Corvane::Data::SavedChatData> filed;
    DataManager::LoadChatData(filed, 4001);
    EXPECT_FALSE(filed.empty());
    // An ending never asks for the review: it goes to the credits.
    game.Driver().Tap(end.RectTransform());
    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return credits.IsRolling(); }, 10));
    EXPECT_EQ(Count(game.screens, "credits"), 1);
    EXPECT_EQ(Count(game.screens, "review"), 0);
    ASSERT_TRUE(
        game.RunUntil([&] { return credits.IsBoardShown(); }, credits.creditAutoScrollSpeed + 10));
    EXPECT_TRUE(DataManager::DidEndCreditDisplayed());
    EXPECT_EQ(Count(game.screens, "endings"), 1);
    // The keeper's route shows its picture; a route never reached shows the locked one.
    for (const auto& entry : credits.info) {
        if (entry.routeId == 4001) {
            EXPECT_NE(entry.target->Sprite(), credits.defaultContentSprite);
        }
        if (entry.routeId == 4008) {
            EXPECT_EQ(entry.target->Sprite(), credits.defaultContentSprite);
        }
    }
    ASSERT_TRUE(game.RunUntil([&] { return credits.AutoplayTapTarget() != nullptr; }, 5));
    game.Driver().Tap(*credits.restartButton);
    game.Driver().Tap(*credits.restartButton);
    auto& prologue =
        dynamic_cast<Corvane::UI::PrologueUIComponent&>(*game.Game().prologueUIComponent);
    ASSERT_TRUE(game.RunUntil([&] { return prologue.IsShown(); }, 20));
    EXPECT_FALSE(credits.IsShown());
    EXPECT_EQ(DataManager::Id, ::Table::End[6002].resetID);
    EXPECT_EQ(Count(game.screens, "prologue"), 1);
}

TEST(EndingCredits, TheSecondEndingGoesStraightToTheBoard) {
    GameHarness game(At(KeeperNode));
    Enter(game);
    DataManager::SetDidEndCreditDisplayed(true);
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.Driver().FindVisibleText("Blow out the keeper's own lamp"); }, 30));
    game.Driver().TapText("Blow out the keeper's own lamp");
    ReleaseTheKeepersLastWord(game);
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    game.Driver().Tap(end.RectTransform());
    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return credits.IsBoardShown(); }, 10));
    EXPECT_FALSE(credits.IsRolling());
    EXPECT_EQ(Count(game.screens, "credits"), 0);
    EXPECT_EQ(Count(game.screens, "endings"), 1);
}

}  // namespace

namespace {

// Pictures for a person to look at: the death screen, the end screen, the credit roll
// midway and the board of endings, each with its texts where a player reads them.
TEST(StoryScreenPictures, DeathEndCreditsAndBoard) {
    const std::string folder = std::string(LF_BINARY_DIR) + "/tests/";
    {
        GameHarness game(At(DeathNode));
        Enter(game);
        DeathUIComponent& death = *game.Game().deathUIComponent;
        ASSERT_TRUE(game.RunUntil([&] { return death.interactable; }, 30));
        game.Driver().RunFor(0.5);
        EXPECT_TRUE(game.Driver().IsVisible(*death.titleText));
        ASSERT_TRUE(game.Driver().SaveFrame(folder + "story-death.png"));
    }
    GameHarness game(At(KeeperNode));
    Enter(game);
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.Driver().FindVisibleText("Blow out the keeper's own lamp"); }, 30));
    game.Driver().TapText("Blow out the keeper's own lamp");
    ReleaseTheKeepersLastWord(game);
    EndUIComponent& end = *game.Game().endUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return end.interactable; }, 30));
    game.Driver().RunFor(0.5);
    EXPECT_TRUE(game.Driver().IsVisible(*end.titleText));
    ASSERT_TRUE(game.Driver().SaveFrame(folder + "story-end.png"));
    game.Driver().Tap(end.RectTransform());
    EndingCreditUIComponent& credits = *game.Game().endCreditUIComponent;
    ASSERT_TRUE(game.RunUntil([&] { return credits.IsRolling(); }, 10));
    game.Driver().RunFor(credits.creditAutoScrollSpeed * 0.45);
    ASSERT_TRUE(game.Driver().SaveFrame(folder + "story-credits.png"));
    ASSERT_TRUE(game.RunUntil([&] { return credits.AutoplayTapTarget() != nullptr; },
                              credits.creditAutoScrollSpeed + 10));
    game.Driver().RunFor(0.5);
    EXPECT_TRUE(game.Driver().IsVisible(*credits.restartButton));
    ASSERT_TRUE(game.Driver().SaveFrame(folder + "story-board.png"));
    // The board's buttons show the colours their layout gives them, amber and fog: a tint over
    // a frame painted amber would turn the fog one brown.
    const struct {
        const Platform::Node* button;
        Platform::Pixel colour;
    } buttons[] = {{credits.restartButton, {0xF2, 0xB8, 0x4B, 255}},
                   {credits.checkpointButton, {0x8F, 0xA3, 0xBF, 255}}};
    for (const auto& [button, colour] : buttons) {
        const Platform::Rect r = game.Driver().ScreenRect(*button);
        const Platform::Pixel shown = game.Driver().ReadPixel(
            static_cast<int>(r.x + 12), static_cast<int>(r.y + r.height * 0.65f));
        EXPECT_LE(std::abs(shown.r - colour.r), 12) << button->Name();
        EXPECT_LE(std::abs(shown.g - colour.g), 12) << button->Name();
        EXPECT_LE(std::abs(shown.b - colour.b), 12) << button->Name();
    }
}

}  // namespace
