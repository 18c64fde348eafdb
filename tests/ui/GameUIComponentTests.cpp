#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "presentation/NotificationUtility.h"
#include "state/DataManager.h"
#include "ui/PanelUIComponent.h"
#include "ui/PrologueUIComponent.h"
#include "ui/SettingUIComponent.h"

namespace {

using Corvane::UI::GameUIComponent;
using Corvane::Utility::DataManager;
using TabUIType = GameUIComponent::TabUIType;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

constexpr int Achievement = 0, History = 1, Chat = 2, Timeline = 4;
constexpr float Width = 1080;

// A game past the loading screen, the story running from a saved node.
class GameScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.StartIntoGame()); }
    GameUIComponent& Screen() { return game.Game(); }
    Platform::Node& Tab(int tab) { return Screen().TabAt(tab).RectTransform(); }
    float X(int tab) { return Tab(tab).AnchoredPosition().x; }
    bool Shown(int tab) { return Tab(tab).ActiveSelf(); }
    void RunUntilStill() {
        ASSERT_TRUE(game.RunUntil([&] { return !Screen().IsSwitchingTabs(); }, 5));
    }

    GameHarness game{[] {
        GameHarnessOptions options;
        options.savedChatId = 10000300;
        return options;
    }()};
};

TEST_F(GameScreen, SetUpShowsTheChatTabWithItsButtonTaken) {
    EXPECT_EQ(Screen().currentSelectedTabUI, Chat);
    EXPECT_EQ(Screen().titleBarText->String(), "");
    for (int tab = 0; tab < GameUIComponent::TabCount; ++tab) {
        EXPECT_EQ(Screen().TabButtonAt(tab).Interactable(), tab != Chat) << tab;
        EXPECT_EQ(Shown(tab), tab == Chat) << tab;
        EXPECT_FLOAT_EQ(X(tab), 0) << tab;
    }
    EXPECT_TRUE(Screen().interactable);
    EXPECT_TRUE(Screen().EnableEscapeInteraction());
    EXPECT_EQ(&GameUIComponent::Get(), &Screen());
    // Every tab and panel is there, the empty ones with their titles.
    EXPECT_NE(Screen().settingUIComponent, nullptr);
    EXPECT_NE(Screen().creditUIComponent, nullptr);
}

TEST_F(GameScreen, ATabFurtherRightComesInFromTheRight) {
    game.Driver().Tap(Screen().TabButtonAt(Timeline));
    EXPECT_EQ(Screen().currentSelectedTabUI, Timeline);
    EXPECT_EQ(Screen().titleBarText->String(), "Timeline");
    EXPECT_TRUE(Screen().TabButtonAt(Chat).Interactable());
    EXPECT_FALSE(Screen().TabButtonAt(Timeline).Interactable());
    ASSERT_TRUE(Screen().IsSwitchingTabs());
    EXPECT_TRUE(Shown(Timeline));
    game.Driver().RunFor(0.15);
    // On the way: the chat leaves to the left, the timeline comes from the right.
    EXPECT_LT(X(Chat), 0);
    EXPECT_GT(X(Chat), -Width);
    EXPECT_GT(X(Timeline), 0);
    EXPECT_LT(X(Timeline), Width);
    RunUntilStill();
    EXPECT_FLOAT_EQ(X(Chat), -Width);
    EXPECT_FLOAT_EQ(X(Timeline), 0);
    // The chat tab stays active out of sight: it pauses its story instead.
    EXPECT_FALSE(game.Chat().IsFocusedOn());
}

TEST_F(GameScreen, ATabFurtherLeftComesInFromTheLeft) {
    Screen().SwitchTabView(History);
    EXPECT_EQ(Screen().titleBarText->String(), "History");
    game.Driver().RunFor(0.15);
    EXPECT_GT(X(Chat), 0);
    EXPECT_LT(X(History), 0);
    EXPECT_GT(X(History), -Width);
    RunUntilStill();
    EXPECT_FLOAT_EQ(X(Chat), Width);
    EXPECT_FLOAT_EQ(X(History), 0);
    // And back: the chat comes in from the right and goes on with the story.
    const std::size_t presented = game.presented.size();
    Screen().SwitchTabView(Chat);
    EXPECT_EQ(Screen().titleBarText->String(), "");
    RunUntilStill();
    EXPECT_FLOAT_EQ(X(Chat), 0);
    EXPECT_FLOAT_EQ(X(History), -Width);
    EXPECT_TRUE(game.Chat().IsFocusedOn());
    ASSERT_TRUE(game.RunUntil([&] { return game.presented.size() > presented; }, 10));
}

TEST_F(GameScreen, TwoTabsInQuickSuccessionFinishTheFirstSlideAtOnce) {
    Screen().SwitchTabView(Timeline);
    game.Driver().RunFrames(2);
    Screen().SwitchTabView(Achievement);
    // The first slide landed on its end: the chat is out, the timeline in place.
    EXPECT_FLOAT_EQ(X(Chat), -Width);
    EXPECT_FALSE(game.Chat().IsFocusedOn());
    EXPECT_EQ(Screen().currentSelectedTabUI, Achievement);
    EXPECT_EQ(Screen().titleBarText->String(), "Achievements");
    game.Driver().RunFrames(1);
    // The second starts from there: the timeline goes right, the achievements come from the left.
    EXPECT_LE(X(Achievement), 0);
    EXPECT_GE(X(Timeline), 0);
    RunUntilStill();
    EXPECT_FLOAT_EQ(X(Timeline), Width);
    EXPECT_FLOAT_EQ(X(Achievement), 0);
    EXPECT_FALSE(Shown(Timeline));
    EXPECT_TRUE(Shown(Achievement));
    EXPECT_TRUE(Screen().TabButtonAt(Timeline).Interactable());
    EXPECT_TRUE(Screen().TabButtonAt(Chat).Interactable());
    EXPECT_FALSE(Screen().TabButtonAt(Achievement).Interactable());
}

TEST_F(GameScreen, TheVisibleTabsButtonAndAScreenThatTakesNoTapsDoNothing) {
    Screen().SwitchTabView(Chat);
    EXPECT_FALSE(Screen().IsSwitchingTabs());
    Screen().interactable = false;
    Screen().SwitchTabView(Timeline);
    EXPECT_FALSE(Screen().IsSwitchingTabs());
    EXPECT_EQ(Screen().currentSelectedTabUI, Chat);
    Screen().interactable = true;
    EXPECT_THROW(Screen().SwitchTabView(7), Platform::ArgumentOutOfRange);
    EXPECT_THROW(Screen().SwitchTabView(-1), Platform::ArgumentOutOfRange);
    Screen().currentSelectedTabUI = 9;
    EXPECT_THROW(Screen().SwitchTabView(1), Platform::ArgumentOutOfRange);
    Screen().currentSelectedTabUI = Chat;
}

TEST_F(GameScreen, TheBadgesShowTheStoredFlagsAndFollowTheTabs) {
    Screen().UpdateNoticingIcon(TabUIType::Timeline, true);
    EXPECT_TRUE(Screen().timelineNoticingImage->ActiveSelf());
    Screen().UpdateNoticingIcon(TabUIType::Timeline, false);
    EXPECT_FALSE(Screen().timelineNoticingImage->ActiveSelf());
    Screen().UpdateNoticingIcon(TabUIType::History, true);
    EXPECT_FALSE(Screen().achievementNoticingImage->ActiveSelf());
    EXPECT_FALSE(Screen().timelineNoticingImage->ActiveSelf());
    // Flags stored before an entry show at its set-up.
    DataManager::SetAchievementUpdated(true);
    DataManager::SetRouteUpdated(false);
    Screen().SetupComponent();
    EXPECT_TRUE(Screen().achievementNoticingImage->ActiveSelf());
    EXPECT_FALSE(Screen().timelineNoticingImage->ActiveSelf());
}

TEST_F(GameScreen, TheSettingsCoverTheChatWhichWaitsUntilTheyClose) {
    Corvane::UI::PanelUIComponent& settings = *Screen().settingUIComponent;
    game.Driver().Tap(game.Driver().Require("Main/GameScreen/SafeArea/TitleBar/SettingsButton"));
    EXPECT_TRUE(settings.IsShown());
    EXPECT_FALSE(game.Chat().IsFocusedOn());
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsSliding(); }));
    EXPECT_NE(game.Driver().FindText("Settings"), nullptr);
    EXPECT_FLOAT_EQ(settings.Panel().AnchoredPosition().y, 0);
    EXPECT_EQ(settings.Close(), Corvane::UI::CloseActionState::AvailableToClose);
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsShown(); }));
    EXPECT_TRUE(game.Chat().IsFocusedOn());
}

// A toast slides down over the title bar: it only announces, so a tap on the settings button
// under it still opens the settings, and it is gone again after its slide, its delay and its
// slide back.
TEST_F(GameScreen, AToastOverTheTitleBarLetsTheTapThroughAndLeavesOnTime) {
    using Corvane::Utility::NotificationUtility;
    NotificationUtility& toasts = NotificationUtility::Get();
    toasts.Append(NotificationUtility::MessageType::AchievementUnlocked);
    ASSERT_TRUE(game.RunUntil([&] { return toasts.DisplayTimerRunning(); }, 5));
    const Platform::Node& button =
        game.Driver().Require("Main/GameScreen/SafeArea/TitleBar/SettingsButton");
    const Platform::Rect overlap = toasts.Panel().CanvasRect().Intersect(button.CanvasRect());
    ASSERT_GT(overlap.width * overlap.height, 0);

    Corvane::UI::PanelUIComponent& settings = *Screen().settingUIComponent;
    game.Driver().Tap(button);
    EXPECT_TRUE(settings.IsShown());
    EXPECT_TRUE(toasts.IsOccupied());

    // From the start of its delay: the delay, then the slide back up.
    const double rest = toasts.delayToDisappear + NotificationUtility::SlideSeconds;
    EXPECT_FALSE(game.RunUntil([&] { return !toasts.IsOccupied(); }, rest - 0.3));
    EXPECT_TRUE(game.RunUntil([&] { return !toasts.IsOccupied(); }, 0.6));
    EXPECT_FALSE(toasts.Panel().ActiveSelf());
}

TEST_F(GameScreen, DisposingEmptiesTheChatList) {
    ASSERT_TRUE(game.RunUntil([&] { return game.Chat().scrollComponent->ActiveCellCount() > 0; }));
    Screen().DisposeComponents();
    EXPECT_EQ(game.Chat().scrollComponent->ActiveCellCount(), 0);
    EXPECT_EQ(game.Chat().scrollComponent->RecycledCellCount(), 0);
}

TEST_F(GameScreen, AStoryErrorIsToldToThePlayerWithItsNode) {
    game.Chat().onStoryError.Invoke(10000500, "test: a picture that does not load");
    ASSERT_NE(Screen().StoryErrorPopup(), nullptr);
    EXPECT_NE(game.Driver().FindText("The story cannot go on from here (node 10000500)."), nullptr);
    // A second error while it is open makes no second popup.
    Corvane::Utility::PopupMessage* first = Screen().StoryErrorPopup();
    game.Chat().onStoryError.Invoke(10000600, "again");
    EXPECT_EQ(Screen().StoryErrorPopup(), first);
    game.Driver().Tap(*game.Driver().FindText("OK"));
    game.Driver().RunFrames(2);
    EXPECT_EQ(Screen().StoryErrorPopup(), nullptr);
}

// ---- the autosave ----

std::int32_t SavedChatId() {
    Platform::SaveStore::ForgetCacheForTests();
    return Platform::SaveStore::LoadInt32("ChatID", DataManager::AutoSavedGameDataFile, -1);
}

TEST(Autosave, OnlyAfterTheStoryHasStarted) {
    GameHarness game;
    const std::string file = DataManager::AutoSavedGameDataFile;
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    // On the loading screen the game screen is not active: nothing is saved.
    game.Driver().LoseFocus();
    game.Driver().RegainFocus();
    EXPECT_FALSE(Platform::SaveStore::FileExists(file));
    // On the prologue page the game screen is active but the story has not started.
    game.TapLoading();
    auto& prologue =
        dynamic_cast<Corvane::UI::PrologueUIComponent&>(*game.Game().prologueUIComponent);
    ASSERT_TRUE(game.RunUntil([&] { return prologue.interactable; }));
    ASSERT_TRUE(game.Game().IsActive());
    game.Driver().LoseFocus();
    game.Driver().RegainFocus();
    EXPECT_FALSE(Platform::SaveStore::FileExists(file));
    // Once it has, losing focus saves where the story is and what the chat shows.
    game.Driver().Tap(prologue.RectTransform());
    ASSERT_TRUE(game.RunUntilStarted());
    ASSERT_TRUE(game.RunUntil([&] { return game.Chat().data.size() >= 3; }, 20));
    game.Driver().LoseFocus();
    EXPECT_EQ(SavedChatId(), DataManager::Id);
    std::vector<Corvane::Data::SavedChatData> saved;
    DataManager::LoadChatData(saved, -1);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back().id, game.Chat().data.back().id);
    game.Driver().RegainFocus();
}

TEST(Autosave, IsOffWhileTheScriptHasTurnedItOff) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    game.Game().SetAutoSaveEnabled(false);
    DataManager::Id = 10000600;
    game.Driver().LoseFocus();
    EXPECT_EQ(SavedChatId(), 10000300);
    game.Driver().RegainFocus();
}

}  // namespace
