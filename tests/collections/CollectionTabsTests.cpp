// The history, achievement and character tabs and the panels they open, in the whole game:
// rows and hidden entries, the locked texts, the stat bars after the first ending, and the
// panels' slides that refuse a second show; then a whole scene through the timeline, a
// checkpoint restart and the play history of the first route.
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatUIComponent.h"
#include "collections/GameHarness.h"
#include "collections/ICollectionHost.h"
#include "collections/characters/CharacterInfoUIComponent.h"
#include "collections/characters/CharacterListUIComponent.h"
#include "collections/characters/MainCharacterInfoCellView.h"
#include "collections/characters/SubCharacterInfoCellView.h"
#include "collections/history/AchievementCellView.h"
#include "collections/history/AchievementUIComponent.h"
#include "collections/history/HistoryCellView.h"
#include "collections/history/HistoryDescriptionUIComponent.h"
#include "collections/history/HistoryUIComponent.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/HistoryCell.h"
#include "collections/timeline/PlayHistoryUIComponent.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "presentation/PopupMessage.h"
#include "state/DataManager.h"
#include "ui/GameUIComponent.h"

namespace {

using Corvane::UI::CharacterInfoUIComponent;
using Corvane::UI::CharacterListUIComponent;
using Corvane::UI::CloseActionState;
using Corvane::UI::HistoryUIComponent;
using Corvane::UI::ICollectionHost;
using Corvane::UI::PlayHistoryUIComponent;
using Corvane::UI::TimelineUIComponent;
using Corvane::UIExtension::AchievementCellView;
using Corvane::UIExtension::HistoryCellView;
using Corvane::UIExtension::HistoryDescriptionUIComponent;
using Corvane::UIExtension::CharacterListUIComponentExtension::MainCharacterInfoCellView;
using Corvane::UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView;
using Corvane::UIExtension::TimelineUIComponentExtension::CheckpointCell;
using Corvane::UIExtension::TimelineUIComponentExtension::HistoryCell;
using Corvane::Utility::DataManager;

// One call of RowsFor: `entries` items laid out `perRow` to a row must take `rows` rows, with a
// part-filled last row counted as a whole one.
struct RowsCase {
    std::int32_t entries, perRow, rows;
};

// The expected counts are the division rounded up: 7 entries at two a row make 4 rows, the last
// holding one entry, while 6 fill exactly 3. No entries make 0 rows, so an empty list gets no
// blank row.
TEST(HistoryTab, RowsHoldEveryEntryAndNoEmptyRow) {
    for (const RowsCase c :
         {RowsCase{7, 2, 4}, RowsCase{3, 2, 2}, RowsCase{6, 2, 3}, RowsCase{8, 3, 3},
          RowsCase{6, 3, 2}, RowsCase{5, 3, 2}, RowsCase{1, 2, 1}, RowsCase{0, 2, 0}}) {
        EXPECT_EQ(HistoryUIComponent::RowsFor(c.entries, c.perRow), c.rows)
            << c.entries << " entries, " << c.perRow << " a row";
    }
}

// Only entry 3000 is unlocked, so the first row pairs an open entry with a locked one. The third
// entry is alone in the second row, which leaves a slot there with nothing to show.
TEST(HistoryTab, ALastPartRowHidesItsMissingEntryAndLockedOnesShowQuestionMarks) {
    CollectionTesting::GameHarness game;
    game.Enter();
    DataManager::SetHistoryState(3000, true);
    game.SwitchTab(ICollectionHost::HistoryTab);
    HistoryUIComponent& tab = HistoryUIComponent::Get();
    // Three entries, two a row.
    ASSERT_EQ(tab.CellCount(), 2);
    // CellAt takes the index of a row, not of an entry. The casts give null for a missing cell or
    // one of another type, so both are asserted before they are used.
    auto* first = dynamic_cast<HistoryCellView*>(tab.scrollComponent->CellAt(0));
    auto* last = dynamic_cast<HistoryCellView*>(tab.scrollComponent->CellAt(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->contents[0].button->text->String(), "The Keeper's Lantern");
    EXPECT_TRUE(first->contents[0].button->Interactable());
    EXPECT_EQ(first->contents[1].button->text->String(), "???");
    EXPECT_FALSE(first->contents[1].button->Interactable());
    // Row 1 begins after the two entries of row 0, hence 3000 + 2 = 3002.
    EXPECT_EQ(last->id, 3002);
    EXPECT_TRUE(last->contents[0].button->ActiveSelf());
    // A slot without an entry is switched off altogether, whereas a locked entry stays on screen
    // and only stops taking taps.
    EXPECT_FALSE(last->contents[1].button->ActiveSelf());
    // The picture covers the entry's square, its aspect kept.
    const Platform::Image& picture = *first->contents[0].image;
    ASSERT_NE(picture.Sprite(), nullptr);
    // The expected size is worked out from the sprite's own dimensions and the button's width, the
    // side of the square, so the check holds for a picture of another size.
    const Platform::Vec2 expected =
        HistoryCellView::ResizeImage({static_cast<float>(picture.Sprite()->Width()),
                                      static_cast<float>(picture.Sprite()->Height())},
                                     first->contents[0].button->Width());
    EXPECT_EQ(picture.Size(), expected);
}

// The shorter side is scaled to the side of the square and the longer one follows. For 480 x 720
// on 400 the factor is 400 / 480, which makes the height 600; for 800 x 560 on 280 it is 0.5,
// which makes the width 400.
TEST(HistoryTab, ResizeCoversTheSquareWhicheverSideIsLonger) {
    EXPECT_EQ(HistoryCellView::ResizeImage({480, 720}, 400), (Platform::Vec2{400, 600}));
    EXPECT_EQ(HistoryCellView::ResizeImage({800, 560}, 280), (Platform::Vec2{400, 280}));
    EXPECT_EQ(HistoryCellView::ResizeImage({640, 640}, 300), (Platform::Vec2{300, 300}));
}

// Achievement 1002 is the only one unlocked. The test follows it from the notice image through a
// declined and a confirmed choice as title to the player's row in the character tab.
TEST(AchievementTab, ALockedAchievementShowsTwoQuestionMarksAndTakesNoTap) {
    CollectionTesting::GameHarness game;
    game.Enter();
    DataManager::SetAchievementState(1002, true);
    // The unlock raises the notice image at once, before the tab is opened. Opening the tab has to
    // clear both the image and the AchievementUpdated flag, or the player would be told again of
    // something already seen.
    EXPECT_TRUE(game.Game().achievementNoticingImage->ActiveSelf());
    game.SwitchTab(ICollectionHost::AchievementTab);
    EXPECT_FALSE(game.Game().achievementNoticingImage->ActiveSelf());
    EXPECT_FALSE(DataManager::AchievementUpdated());
    auto& tab = Corvane::UI::AchievementUIComponent::Get();
    // Cells go by position, not by id: achievement 1002 is at index 2, and index 0 is one that is
    // still locked.
    auto* locked = dynamic_cast<AchievementCellView*>(tab.scrollComponent->CellAt(0));
    auto* open = dynamic_cast<AchievementCellView*>(tab.scrollComponent->CellAt(2));
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(locked->title->String(), "??");
    EXPECT_FALSE(locked->button->Interactable());
    EXPECT_EQ(open->title->String(), "Friend of the Keeper");
    // Choosing it as the title stores it at once; the player's row shows it.
    game.driver.Tap(*open->button);
    // Button 1 declines, so the title id must still be 0. The same tap is then repeated and button
    // 0 confirms it, which shows that declining does not use up the choice.
    ASSERT_TRUE(game.PressPopupButton(1));
    EXPECT_EQ(DataManager::PlayerTitleId(), 0);
    game.driver.Tap(*open->button);
    ASSERT_TRUE(game.PressPopupButton(0));
    EXPECT_EQ(DataManager::PlayerTitleId(), 1002);
    // Confirming opens another popup that tells the result. It is answered here before the tab is
    // changed, so that it does not stay open over the next one.
    ASSERT_NE(game.OpenPopup(), nullptr);
    EXPECT_EQ(game.OpenPopup()->mainText->String(), "Your title has been changed.");
    ASSERT_TRUE(game.PressPopupButton(0));
    game.SwitchTab(ICollectionHost::CharacterListTab);
    // Cell 0 of the character list is the player's own row and has a cell type of its own; the
    // other characters follow it.
    auto* me = dynamic_cast<MainCharacterInfoCellView*>(
        CharacterListUIComponent::Get().scrollComponent->CellAt(0));
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->titleText->String(), "Friend of the Keeper");
}

// Row 0 is the player's, so a character's number is also its row: character 1 is at cell 1. The
// cell is looked up on each call, so checks made after a tab change do not lean on a pointer taken
// before it.
SubCharacterInfoCellView* RowOf(int character) {
    return dynamic_cast<SubCharacterInfoCellView*>(
        CharacterListUIComponent::Get().scrollComponent->CellAt(character));
}

// The tab is visited twice, before an ending and with a clear count of 1. Character 1 is unlocked
// with a stat of 35; character 2 stays locked throughout, to show that the ending alone brings no
// bar to a locked row.
TEST(CharacterTab, StatBarsShowOnlyAfterAnEndingAndLockedCharactersAreQuestionMarks) {
    CollectionTesting::GameHarness game;
    game.Enter();
    DataManager::SetCharacterState(1, true);
    DataManager::SetCharacterStat(1, 35);
    game.SwitchTab(ICollectionHost::CharacterListTab);
    auto* me = dynamic_cast<MainCharacterInfoCellView*>(
        CharacterListUIComponent::Get().scrollComponent->CellAt(0));
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->nameText->String(), "Me");
    EXPECT_EQ(me->titleText->String(), "");
    ASSERT_NE(me->thumbnail->Sprite(), nullptr);
    // The sprite's name is searched, not compared, so only this part of it has to match. With no
    // title chosen, the picture is the one numbered 0.
    EXPECT_NE(me->thumbnail->Sprite()->name.find("achievement_0_exclusiveThumbnail"),
              std::string::npos);
    ASSERT_NE(RowOf(1), nullptr);
    EXPECT_EQ(RowOf(1)->nameText->String(), "Mira");
    EXPECT_FALSE(RowOf(1)->statSlider->ActiveSelf());
    EXPECT_EQ(RowOf(2)->nameText->String(), "???");
    EXPECT_FALSE(RowOf(2)->button->Interactable());

    // The clear count changes while the tab is open, so the test leaves the tab and comes back
    // before it looks for the bars.
    DataManager::SetClearCount(1);
    game.SwitchTab(ICollectionHost::ChatTab);
    game.SwitchTab(ICollectionHost::CharacterListTab);
    ASSERT_TRUE(RowOf(1)->statSlider->ActiveSelf());
    // The slider carries the stat itself, 35, and not a fraction of some maximum.
    EXPECT_FLOAT_EQ(RowOf(1)->statSlider->Value(), 35);
    EXPECT_EQ(RowOf(1)->statText->String(), "Trust");
    EXPECT_FALSE(RowOf(2)->statSlider->ActiveSelf());
}

// Show starts a slide and returns before it has ended. Close answers by the panel's state:
// OnProcessing during a slide, AvailableToClose once the panel is open and still, AlreadyClosed
// when it is gone. Both panels are held to this.
TEST(Panels, ASlideRefusesASecondShowAndTheBackKeyWaitsForIt) {
    CollectionTesting::GameHarness game;
    game.Enter();
    DataManager::SetCharacterState(1, true);
    DataManager::SetCharacterState(2, true);
    game.SwitchTab(ICollectionHost::CharacterListTab);
    CharacterInfoUIComponent& panel = CharacterInfoUIComponent::Get();
    // The depth is taken before the first Show: the panel adds one level and the refused Show must
    // add none, or the back key would have a level too many to undo.
    const std::size_t stack = game.Game().NavigationStackSize();
    panel.Show(1);
    ASSERT_TRUE(panel.IsSliding());
    panel.Show(2);
    EXPECT_EQ(panel.ShownCharacter(), 1);
    EXPECT_EQ(game.Game().NavigationStackSize(), stack + 1);
    // Close in mid-slide only reports that the panel is busy. The panel stays open, and the back
    // press further down still finds it there to close.
    EXPECT_EQ(panel.Close(), CloseActionState::OnProcessing);
    game.driver.RunFor(1);
    EXPECT_EQ(panel.titleText->String(), "Mira");
    game.driver.PressBack();
    EXPECT_TRUE(panel.IsSliding());
    // The closing slide refuses a Show just as the opening one did, so character 1 is still the
    // one on record.
    panel.Show(2);
    EXPECT_EQ(panel.ShownCharacter(), 1);
    game.driver.RunFor(1);
    EXPECT_FALSE(panel.IsShown());
    // After the slide out the panel has let go of its background picture, and Close has nothing
    // left to do.
    EXPECT_EQ(panel.backgroundImage->Sprite(), nullptr);
    EXPECT_EQ(panel.Close(), CloseActionState::AlreadyClosed);

    DataManager::SetHistoryState(3000, true);
    HistoryDescriptionUIComponent& description = HistoryDescriptionUIComponent::Get();
    // The history panel keeps the same rule: 3001 is asked for during the slide of 3000 and is
    // dropped.
    description.Show(3000);
    description.Show(3001);
    EXPECT_EQ(description.ShownIndex(), 3000);
    EXPECT_EQ(description.Close(), CloseActionState::OnProcessing);
    game.driver.RunFor(1);
    EXPECT_EQ(description.titleText->String(), "The Keeper's Lantern");
    // Two switches at once turn the description round where the first one was.
    description.SwitchContent();
    // This call comes before a frame has run, so it meets the first turn unfinished. After the
    // pair the popover is hidden, whereas the single switch that follows leaves it shown.
    description.SwitchContent();
    game.driver.RunFor(1);
    EXPECT_FALSE(description.popoverImage->ActiveSelf());
    description.SwitchContent();
    game.driver.RunFor(1);
    EXPECT_TRUE(description.popoverImage->ActiveSelf());
    // A finished turn must leave the text at its full width, an x scale of 1.
    EXPECT_FLOAT_EQ(description.descriptionText->LocalScale().x, 1);
    EXPECT_EQ(description.Close(), CloseActionState::AvailableToClose);
}

// The player reaches a route, sees it new on the timeline, leaves, restarts from a
// checkpoint, plays on, and reads the first route's night again in its play history.
TEST(CollectionsScene, ReachARouteRestartPlayOnAndReplayTheFirstRoute) {
    CollectionTesting::GameHarness game;
    game.Enter();
    ASSERT_TRUE(game.PlayUntilChoice());
    game.Answer(0);
    ASSERT_TRUE(game.PlayUntilChoice());
    game.Answer(2);
    ASSERT_TRUE(game.PlayUntilChoice());
    // The rest of the scene needs this route, since the highlight and the play history both belong
    // to it, so the test stops here without it.
    ASSERT_TRUE(DataManager::GetRouteState(4001));
    EXPECT_TRUE(game.Game().timelineNoticingImage->ActiveSelf());

    game.SwitchTab(ICollectionHost::TimelineTab);
    // CellOf takes the number of a timeline record; record 3 is the history cell of route 4001.
    auto* lampRoom = dynamic_cast<HistoryCell*>(TimelineUIComponent::Get().CellOf(3));
    ASSERT_NE(lampRoom, nullptr);
    EXPECT_EQ(lampRoom->frame->Color(), lampRoom->frameColorHighlighted);
    EXPECT_FALSE(lampRoom->block->ActiveSelf());
    game.SaveScreenshot("collections-scene-highlight");
    game.SwitchTab(ICollectionHost::ChatTab);

    game.SwitchTab(ICollectionHost::TimelineTab);
    // Leaving the tab took the highlight off, so the second visit finds the same cell in its
    // normal colour.
    EXPECT_EQ(lampRoom->frame->Color(), lampRoom->frameColorNormal);
    auto* choice = dynamic_cast<CheckpointCell*>(TimelineUIComponent::Get().CellOf(2));
    ASSERT_NE(choice, nullptr);
    game.driver.Tap(*choice->button);
    ASSERT_TRUE(game.PressPopupButton(0));
    ASSERT_TRUE(game.RunUntilEntered());
    EXPECT_EQ(game.IdAtLastStart(), 10000800);
    // RunUntilEntered returns as the story starts, when the restart has emptied the log and no new
    // line has come yet.
    EXPECT_TRUE(game.Chat().data.empty());

    // On from the checkpoint, down to the harbour again, to Jun's question.
    ASSERT_TRUE(game.PlayUntilChoice());
    // The restart began at the very node of the first choice, so playing on stops at 10000800
    // again.
    EXPECT_EQ(DataManager::Id, 10000800);
    game.Answer(0);
    ASSERT_TRUE(game.PlayUntilChoice());
    EXPECT_EQ(DataManager::Id, 10001700);

    game.SwitchTab(ICollectionHost::TimelineTab);
    // The cell is looked up again because the game screen has been entered anew since the first
    // lookup.
    lampRoom = dynamic_cast<HistoryCell*>(TimelineUIComponent::Get().CellOf(3));
    game.driver.Tap(*lampRoom->showHistoryButton);
    PlayHistoryUIComponent& history = PlayHistoryUIComponent::Get();
    // The tap only sets the opening going. Waiting until the panel is shown and has stopped
    // sliding also matters for the back press below, as a panel in mid-slide does not close.
    ASSERT_TRUE(game.RunUntil([&] { return history.IsShown() && !history.IsSliding(); }, 5));
    EXPECT_EQ(history.titleText->String(), "Chapter 1: play history");
    EXPECT_FALSE(history.data.empty());
    game.driver.RunFrames(2);
    game.SaveScreenshot("collections-play-history");
    EXPECT_NE(game.driver.FindVisibleText("Are you awake?"), nullptr);
    // The monologue is a bubble in the replay.
    EXPECT_NE(game.driver.FindText("Forty lanterns, and not one of them flickered first."),
              nullptr);
    // A second show while it is open is ignored; the back key closes it.
    history.Show(4002, 1);
    EXPECT_EQ(history.titleText->String(), "Chapter 1: play history");
    game.driver.PressBack();
    // The back key has already begun the closing slide, so Close reports it as under way and does
    // not start another.
    EXPECT_EQ(history.Close(), CloseActionState::OnProcessing);
    game.driver.RunFor(1);
    EXPECT_FALSE(history.IsShown());
}

}  // namespace
