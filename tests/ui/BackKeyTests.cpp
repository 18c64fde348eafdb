/*
 * Presses the back key in a running game and checks what each press closes or opens. Panels and
 * the quit question leave close requests on the screen's navigation stack, and a press works from
 * the newest one. Requests whose window has already closed are dropped on the way, and when none
 * is left the press asks whether to quit. A panel that is still sliding uses up the press without
 * closing.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "ui/PanelUIComponent.h"
#include "ui/SettingUIComponent.h"

namespace {

using Corvane::UI::CloseActionState;
using Corvane::Utility::DataManager;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

class BackKey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.StartIntoGame()); }
    Corvane::UI::GameUIComponent& Screen() { return game.Game(); }
    // One frame lets the game act on the press. It is also short enough that a closing panel is
    // still sliding afterwards, which the panel test checks.
    void Back() {
        game.Driver().PressBack();
        game.Driver().RunFrames(1);
    }

    // The harness takes its options when it is constructed, so a lambda called on the spot fills
    // them in first.
    GameHarness game{[] {
        GameHarnessOptions options;
        options.savedChatId = 10000300;
        return options;
    }()};
};

TEST_F(BackKey, WithNothingOpenAsksWhetherToQuitAndClosesTheQuestionNextTime) {
    Back();
    ASSERT_NE(Screen().QuitPopup(), nullptr);
    EXPECT_NE(game.Driver().FindText("Quit Lanternfall?"), nullptr);
    EXPECT_EQ(Screen().NavigationStackSize(), 1u);
    Back();
    EXPECT_EQ(Screen().QuitPopup(), nullptr);
    EXPECT_EQ(game.Driver().FindText("Quit Lanternfall?"), nullptr);
    // The closed question's request goes only at the next press, which asks again.
    EXPECT_EQ(Screen().NavigationStackSize(), 1u);
    Back();
    EXPECT_NE(Screen().QuitPopup(), nullptr);
    // The size stays 1 through all three presses: the first adds a request, the second closes the
    // question but leaves it, and the third drops it before adding its own.
    EXPECT_EQ(Screen().NavigationStackSize(), 1u);
    EXPECT_FALSE(game.Scene().QuitRequested());
}

TEST_F(BackKey, NoClosesTheQuestionAndYesQuitsAfterTheAutosave) {
    Back();
    game.Driver().Tap(*game.Driver().FindText("No"));
    game.Driver().RunFrames(1);
    EXPECT_EQ(Screen().QuitPopup(), nullptr);
    EXPECT_FALSE(game.Scene().QuitRequested());
    Back();
    ASSERT_NE(Screen().QuitPopup(), nullptr);
    game.Driver().Tap(*game.Driver().FindText("Yes"));
    EXPECT_TRUE(game.Scene().QuitRequested());
    // With the cache dropped, the next read has to come from what was really stored. The default
    // of -1 keeps a missing entry from passing for the current id.
    Platform::SaveStore::ForgetCacheForTests();
    EXPECT_EQ(Platform::SaveStore::LoadInt32("ChatID", DataManager::AutoSavedGameDataFile, -1),
              DataManager::Id);
}

TEST_F(BackKey, ClosesTheNewestPanelButNotWhileItSlides) {
    Corvane::UI::PanelUIComponent& settings = *Screen().settingUIComponent;
    settings.Show();
    ASSERT_TRUE(settings.IsSliding());
    // Sliding in: the press is taken and nothing closes, nor is quitting asked.
    Back();
    EXPECT_TRUE(settings.IsShown());
    EXPECT_EQ(Screen().QuitPopup(), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsSliding(); }));
    Back();
    // The press only starts the slide out; the panel counts as shown until that ends, hence the
    // wait that follows.
    EXPECT_TRUE(settings.IsSliding());
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsShown(); }));
    EXPECT_EQ(Screen().QuitPopup(), nullptr);
    // The closed panel's request is passed over by the next press, which asks to quit.
    Back();
    EXPECT_NE(Screen().QuitPopup(), nullptr);
    EXPECT_EQ(Screen().NavigationStackSize(), 1u);
}

TEST_F(BackKey, APanelClosedByItsOwnButtonIsPassedOver) {
    Corvane::UI::PanelUIComponent& settings = *Screen().settingUIComponent;
    settings.Show();
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsSliding(); }));
    // Closing directly, without the back key, leaves the panel's request on the stack. The first
    // call starts the slide, a second during it changes nothing, and one after it reports the
    // panel closed.
    EXPECT_EQ(settings.Close(), CloseActionState::AvailableToClose);
    EXPECT_EQ(settings.Close(), CloseActionState::OnProcessing);
    ASSERT_TRUE(game.RunUntil([&] { return !settings.IsShown(); }));
    EXPECT_EQ(settings.Close(), CloseActionState::AlreadyClosed);
    Back();
    // The leftover request must not use up the press: the quit question comes at once, not one
    // press later.
    EXPECT_NE(Screen().QuitPopup(), nullptr);
}

TEST_F(BackKey, DoesNothingWhileTheScriptHasTakenItAway) {
    Screen().SetEnableEscapeInteraction(false);
    Back();
    EXPECT_EQ(Screen().QuitPopup(), nullptr);
    // An opened question would have left one request here, so 0 shows that the press was dropped
    // altogether.
    EXPECT_EQ(Screen().NavigationStackSize(), 0u);
}

}  // namespace
