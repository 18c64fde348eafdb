// The collection tabs and panels drawn headless, with some entries unlocked and some locked,
// for a person to look at (build/<preset>/tests/collections-*.png); each test also checks
// what a picture can show cheaply: the texts a player reads are on screen.
#include <gtest/gtest.h>

#include "chat/ChatUIComponent.h"
#include "collections/GameHarness.h"
#include "collections/ICollectionHost.h"
#include "collections/characters/CharacterInfoUIComponent.h"
#include "collections/history/HistoryDescriptionUIComponent.h"
#include "state/DataManager.h"
#include "ui/GameUIComponent.h"

namespace {

using Corvane::UI::ICollectionHost;
using Corvane::Utility::DataManager;

// The first night as far as the keeper's lamp room: routes 4000 and 4001 reached, the keeper's
// lantern found, two achievements, three characters unlocked; the night indoors (4002) not.
void PlayToTheLampRoom(CollectionTesting::GameHarness& game) {
    game.Enter();
    ASSERT_TRUE(game.PlayUntilChoice())
        << "at " << DataManager::Id << ", " << game.Chat().data.size() << " lines, routines "
        << game.Chat().Runner().Count();
    game.Answer(0);
    ASSERT_TRUE(game.PlayUntilChoice());
    game.Answer(2);
    ASSERT_TRUE(game.PlayUntilChoice());
    // The unlock toasts have gone by the time the player looks at the tabs.
    game.driver.RunFor(6);
}

TEST(CollectionScreenshots, Timeline) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::TimelineTab);
    game.SaveScreenshot("collections-timeline");
    EXPECT_NE(game.driver.FindVisibleText("The Lanterns Go Out"), nullptr);
}

TEST(CollectionScreenshots, History) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::HistoryTab);
    game.SaveScreenshot("collections-history");
    EXPECT_NE(game.driver.FindVisibleText("The Keeper's Lantern"), nullptr);
    EXPECT_NE(game.driver.FindVisibleText("???"), nullptr);
}

TEST(CollectionScreenshots, Achievements) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::AchievementTab);
    game.SaveScreenshot("collections-achievements");
    EXPECT_NE(game.driver.FindVisibleText("First Light"), nullptr);
    EXPECT_NE(game.driver.FindVisibleText("??"), nullptr);
}

TEST(CollectionScreenshots, Characters) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    DataManager::SetClearCount(1);
    game.SwitchTab(ICollectionHost::CharacterListTab);
    game.SaveScreenshot("collections-characters");
    EXPECT_NE(game.driver.FindVisibleText("Mira"), nullptr);
}

}  // namespace

namespace {

TEST(CollectionScreenshots, HistoryDescription) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::HistoryTab);
    auto& description = Corvane::UIExtension::HistoryDescriptionUIComponent::Get();
    description.Show(3000);
    game.driver.RunFor(1);
    game.SaveScreenshot("collections-history-description");
    description.SwitchContent();
    game.driver.RunFor(1);
    game.SaveScreenshot("collections-history-description-text");
    EXPECT_NE(game.driver.FindVisibleText("Brass, salt-green, still warm to the touch."), nullptr);
}

TEST(CollectionScreenshots, CharacterProfile) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    DataManager::SetClearCount(1);
    game.SwitchTab(ICollectionHost::CharacterListTab);
    Corvane::UI::CharacterInfoUIComponent::Get().Show(1);
    game.driver.RunFor(1);
    game.SaveScreenshot("collections-character-profile");
    EXPECT_NE(game.driver.FindVisibleText("Mira runs the ferry office and notices everything."),
              nullptr);
}

}  // namespace
