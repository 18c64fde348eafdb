// The timeline tab in the whole game: cells locked and opened by the route states, the B kind's
// halves, the highlight of new routes and when it goes, and the checkpoint restart (its
// question, what it resets and keeps, and saves a killed process leaves between its writes).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chat/ChatUIComponent.h"
#include "collections/CollectionTour.h"
#include "collections/GameHarness.h"
#include "collections/ICollectionHost.h"
#include "collections/timeline/ChapterTitleCell.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/HistoryCell.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "platform/storage/SaveStore.h"
#include "presentation/PopupMessage.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/GameUIComponent.h"

namespace {

using Corvane::UI::ICollectionHost;
using Corvane::UI::TimelineUIComponent;
using Corvane::UIExtension::TimelineUIComponentExtension::ChapterTitleCell;
using Corvane::UIExtension::TimelineUIComponentExtension::CheckpointCell;
using Corvane::UIExtension::TimelineUIComponentExtension::HistoryCell;
using Corvane::Utility::DataManager;

// Records of content/catalogues/Timeline.tsv.
constexpr std::int32_t ChapterOneTitle = 0;
// These numbers are positions in the Timeline table, used both for CellOf and for editing the
// table's records, so a record put in or taken out before them shifts them.
constexpr std::int32_t HarbourCheckpoint = 1;  // A, route 4000, restarts at 10000100
constexpr std::int32_t ChoiceCheckpoint = 2;   // B, routes 4001 and 4002, halves kept apart
constexpr std::int32_t LampRoomHistory = 3;    // history of route 4001
constexpr std::int32_t LastChapterTitle = 16;  // chapter 7

// Throws for a missing cell or one of another kind, so a shifted record fails the test with its
// number in the message and not through a null pointer.
template <class Cell>
Cell& CellOf(std::int32_t record) {
    auto* cell = dynamic_cast<Cell*>(TimelineUIComponent::Get().CellOf(record));
    if (!cell) throw std::runtime_error("no such cell at record " + std::to_string(record));
    return *cell;
}

// Compares with whichever colour is handed in: true with frameColorNormal means that the highlight
// is gone.
bool Highlighted(const Platform::Image* frame, Platform::Color highlight) {
    return frame->Color() == highlight;
}

// Route 4002 alone opens the title of chapter 1, so one reached route is enough. Route 4008 opens
// the last chapter, whose title then reads in full but still offers no history button.
TEST(TimelineTab, ChapterTitleShowsQuestionMarksUntilARouteIsReachedAndTheLastChapterNoButton) {
    CollectionTesting::GameHarness game;
    game.Enter();
    game.SwitchTab(ICollectionHost::TimelineTab);
    auto& title = CellOf<ChapterTitleCell>(ChapterOneTitle);
    EXPECT_EQ(title.text->String(), "Chapter 1\n???");
    EXPECT_FALSE(title.showHistoryButton->ActiveSelf());
    EXPECT_FALSE(title.showHistoryButton->Interactable());

    DataManager::SetRouteState(4002, true);
    DataManager::SetRouteState(4008, true);
    // The routes were set while the tab was open, so it is left and opened again before the titles
    // are read. `title` refers to the same cell throughout.
    game.SwitchTab(ICollectionHost::ChatTab);
    game.SwitchTab(ICollectionHost::TimelineTab);
    EXPECT_EQ(title.text->String(), "Chapter 1\nThe Lanterns Go Out");
    EXPECT_TRUE(title.showHistoryButton->ActiveSelf());
    EXPECT_TRUE(title.showHistoryButton->Interactable());
    auto& last = CellOf<ChapterTitleCell>(LastChapterTitle);
    EXPECT_EQ(last.text->String(), "Chapter 7\nThe Last Lantern");
    EXPECT_FALSE(last.showHistoryButton->ActiveSelf());
}

// The first three fields set the scene: whether the record keeps its halves apart and which routes
// are reached. The last three are what the cell must then show, where a block covers a half that
// is locked.
struct HalvesCase {
    bool separated;
    bool first, second;  // routes 4001 and 4002 reached
    bool blockA, blockB, interactable;
};

class CheckpointHalves : public ::testing::TestWithParam<HalvesCase> {};

// With only 4002 reached, a cell whose halves are kept apart blocks A and opens B, while a joint
// cell blocks neither. The button works in both, since one reached route is enough to restart
// from.
TEST_P(CheckpointHalves, EachHalfFollowsItsRouteOnlyWhenKeptApart) {
    const HalvesCase c = GetParam();
    CollectionTesting::GameHarness game;
    game.Enter();
    ::Table::Timeline[ChoiceCheckpoint].separatedCell = c.separated;
    // The table edit and the route states are in place before the tab is opened. The edit does not
    // reach the next case, because the harness resets the tables when it is destroyed.
    if (c.first) DataManager::SetRouteState(4001, true);
    if (c.second) DataManager::SetRouteState(4002, true);
    game.SwitchTab(ICollectionHost::TimelineTab);
    auto& cell = CellOf<CheckpointCell>(ChoiceCheckpoint);
    EXPECT_EQ(cell.blockA->ActiveSelf(), c.blockA);
    EXPECT_EQ(cell.blockB->ActiveSelf(), c.blockB);
    EXPECT_EQ(cell.button->Interactable(), c.interactable);
}

// Halves kept apart are tried with all four combinations of the two routes, joint ones with the
// second route and with none. The fourth case, for example, is apart with 4001 reached and 4002
// not: A open, B blocked, and the button takes taps.
INSTANTIATE_TEST_SUITE_P(Routes, CheckpointHalves,
                         ::testing::Values(HalvesCase{true, false, true, true, false, true},
                                           HalvesCase{true, true, false, false, true, true},
                                           HalvesCase{true, false, false, true, true, false},
                                           HalvesCase{true, true, true, false, false, true},
                                           HalvesCase{false, false, true, false, false, true},
                                           HalvesCase{false, false, false, true, true, false}));

// The inner block ends the first run before the second begins, since both use the same
// process-wide stores. What the second run knows of the new route can then come only from the
// files.
TEST(TimelineTab, ANewRouteIsHighlightedUntilTheTabIsLeftAlsoAcrossARestart) {
    std::filesystem::path saves;
    {
        CollectionTesting::GameHarness game;
        game.Enter();
        DataManager::SetRouteState(4001, true);
        EXPECT_TRUE(game.Game().timelineNoticingImage->ActiveSelf());
        saves = game.DataDirectory();
        // The directory outlives this run: a second run reads it.
        std::filesystem::copy(saves, saves.string() + "-kept",
                              std::filesystem::copy_options::recursive);
        saves = saves.string() + "-kept";
    }
    // No route is set in this run, so the notice image and the highlight below are both read from
    // the copied saves.
    CollectionTesting::GameHarness game(saves);
    game.Enter();
    EXPECT_TRUE(game.Game().timelineNoticingImage->ActiveSelf());
    game.SwitchTab(ICollectionHost::TimelineTab);
    // Opening the tab clears the notice image and the RouteUpdated flag, but the cell keeps its
    // highlight for the whole visit. That goes when the tab is left, which takes another visit to
    // see.
    EXPECT_FALSE(game.Game().timelineNoticingImage->ActiveSelf());
    EXPECT_FALSE(DataManager::RouteUpdated());
    auto& history = CellOf<HistoryCell>(LampRoomHistory);
    EXPECT_TRUE(Highlighted(history.frame, history.frameColorHighlighted));
    game.SwitchTab(ICollectionHost::ChatTab);
    game.SwitchTab(ICollectionHost::TimelineTab);
    EXPECT_TRUE(Highlighted(history.frame, history.frameColorNormal));
    // The copy belongs to no harness, so the test removes it itself.
    std::filesystem::remove_all(saves);
}

TEST(TimelineTab, ACheckpointWithTwoNewRoutesStaysHighlightedForTwoVisits) {
    CollectionTesting::GameHarness game;
    game.Enter();
    // Only the choice checkpoint reads the marks of 4001 and 4002 here.
    ::Table::Timeline[3].routeId = {4000};
    ::Table::Timeline[4].routeId = {4000};
    ::Table::Timeline[5].routeId = {4000};
    DataManager::SetRouteState(4001, true);
    DataManager::SetRouteState(4002, true);
    auto& cell = CellOf<CheckpointCell>(ChoiceCheckpoint);
    // Leaving the tab uses up one of the cell's marks, so the three visits meet 2, 1 and 0 of them
    // and only the last shows a plain frame. The switch to the chat at the end of each pass is
    // what moves the count on.
    for (bool expected : {true, true, false}) {
        game.SwitchTab(ICollectionHost::TimelineTab);
        EXPECT_EQ(Highlighted(cell.frame, cell.frameColorHighlighted), expected);
        game.SwitchTab(ICollectionHost::ChatTab);
    }
}

// What a restart must not touch, and what it must.
struct Snapshot {
    std::int32_t id;
    std::vector<std::int32_t> stats;
    bool event12;
    std::size_t logLines;
    // The names of the entries in the collectables file, without their values.
    std::vector<std::string> collectables;
};

std::vector<std::string> Keys(const char* file) {
    return Platform::SaveStore::GetKeys(file);
}

// Everything is copied, so a snapshot stays as it was while the game runs on. Stats 0 to 3 are
// read, which takes in the 20 that the lamp room leaves at index 3.
Snapshot Take(CollectionTesting::GameHarness& game) {
    Snapshot s;
    s.id = DataManager::Id;
    for (std::int32_t i = 0; i < 4; ++i) s.stats.push_back(DataManager::GetCharacterStat(i));
    s.event12 = DataManager::GetEventContains(12);
    s.logLines = game.Chat().data.size();
    s.collectables = Keys(DataManager::CollectableItemDataFile);
    return s;
}

// Routes 4000 and 4001, the keeper's lantern, achievements 1000 and 1002, characters 1 to 3,
// trust 5, 0, 20 and event 12: the story paused at the lamp room's choice.
void PlayToTheLampRoom(CollectionTesting::GameHarness& game) {
    game.Enter();
    // A failed ASSERT leaves only this helper, and the calling test still runs on, so the first
    // failure reported is the one to look at.
    ASSERT_TRUE(game.PlayUntilChoice());
    game.Answer(0);
    ASSERT_TRUE(game.PlayUntilChoice());
    game.Answer(2);
    ASSERT_TRUE(game.PlayUntilChoice());
    // Six seconds let the unlock toasts go before a test looks at the screen or taps on it.
    game.driver.RunFor(6);
}

TEST(CheckpointRestart, CancellingChangesNothingButTheFrame) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::TimelineTab);
    const Snapshot before = Take(game);
    // The raw bytes are kept so that a change anywhere in the autosave shows, not just in what the
    // snapshot holds. Both are taken after the tab change, which leaves only the tap and its
    // answer between the two readings.
    const auto autosave = Platform::SaveStore::LoadRawBytes(DataManager::AutoSavedGameDataFile);
    auto& cell = CellOf<CheckpointCell>(HarbourCheckpoint);
    game.driver.Tap(*cell.button);
    ASSERT_NE(cell.RestartQuestion(), nullptr);
    EXPECT_EQ(cell.RestartQuestion()->mainText->String(),
              "Restart from this checkpoint? Your progress after it will be lost.");
    // The frame goes out when the question opens, not when it is confirmed.
    EXPECT_FALSE(cell.frame->ActiveSelf());
    ASSERT_TRUE(game.PressPopupButton(1));
    game.driver.RunFrames(2);
    EXPECT_EQ(cell.RestartQuestion(), nullptr);
    const Snapshot after = Take(game);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.stats, before.stats);
    EXPECT_EQ(after.event12, before.event12);
    EXPECT_EQ(after.logLines, before.logLines);
    EXPECT_EQ(after.collectables, before.collectables);
    EXPECT_EQ(Platform::SaveStore::LoadRawBytes(DataManager::AutoSavedGameDataFile), autosave);
    // A confirmed restart turns both flags off at once, so finding them on shows that none has
    // begun.
    EXPECT_TRUE(game.Game().interactable);
    EXPECT_TRUE(game.Game().autoSaveEnabled);
}

// The question is put away first and its confirm handler called afterwards, as a late press would
// do. The handler has to notice that its question is gone and leave the story where it is.
TEST(CheckpointRestart, ConfirmingWhenTheQuestionIsGoneDoesNothing) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    game.SwitchTab(ICollectionHost::TimelineTab);
    const Snapshot before = Take(game);
    auto& cell = CellOf<CheckpointCell>(HarbourCheckpoint);
    cell.TransitToCheckpoint();
    Corvane::Utility::PopupMessage* question = cell.RestartQuestion();
    ASSERT_NE(question, nullptr);
    // Taken before Dispose, while the popup still gives access to its buttons. No frame runs
    // between Dispose and the call of the handler.
    auto* confirm = question->buttons[0];
    question->Dispose();
    confirm->onClick.Invoke();
    EXPECT_EQ(Take(game).id, before.id);
    EXPECT_TRUE(game.Game().interactable);
    // This wait is meant to run out: three seconds pass without the story starting again.
    EXPECT_FALSE(game.RunUntilEntered(3));
}

// Two separate refusals are tried. The choice checkpoint is locked in a new game, so its button
// takes no tap; the harbour checkpoint is open, but the screen has been told to take none.
TEST(CheckpointRestart, ALockedCheckpointOrAScreenTakingNoTapsAsksNothing) {
    CollectionTesting::GameHarness game;
    game.Enter();
    game.SwitchTab(ICollectionHost::TimelineTab);
    auto& locked = CellOf<CheckpointCell>(ChoiceCheckpoint);
    EXPECT_FALSE(locked.button->Interactable());
    game.driver.Tap(*locked.button);
    EXPECT_EQ(locked.RestartQuestion(), nullptr);
    auto& open = CellOf<CheckpointCell>(HarbourCheckpoint);
    game.Game().interactable = false;
    // Called directly, past the button, so that it is the method's own look at the screen's flag
    // that stops the question. The frame stays lit because no question opened.
    open.TransitToCheckpoint();
    EXPECT_EQ(open.RestartQuestion(), nullptr);
    EXPECT_TRUE(open.frame->ActiveSelf());
}

TEST(CheckpointRestart, StartsAtTheCheckpointWithNoLogStatsOrEventsAndKeepsWhatWasReached) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    // The stat and the event must be there before the restart, or finding them gone afterwards
    // would prove nothing.
    ASSERT_EQ(DataManager::GetCharacterStat(3), 20);
    ASSERT_TRUE(DataManager::GetEventContains(12));
    const auto collectables = Keys(DataManager::CollectableItemDataFile);
    game.SwitchTab(ICollectionHost::TimelineTab);
    auto& cell = CellOf<CheckpointCell>(HarbourCheckpoint);
    game.driver.Tap(*cell.button);
    ASSERT_TRUE(game.PressPopupButton(0));
    EXPECT_FALSE(game.Game().interactable);
    EXPECT_FALSE(game.Game().autoSaveEnabled);
    // The checkpoint is on disk before the game has been entered again, and with autosaving off
    // the old node is not written back over it. The fallback of 0 is no checkpoint, so a missing
    // key fails here too.
    EXPECT_EQ(Platform::SaveStore::LoadInt32("ChatID", DataManager::AutoSavedGameDataFile, 0),
              10000100);
    ASSERT_TRUE(game.RunUntilEntered());
    EXPECT_EQ(game.IdAtLastStart(), 10000100);
    // What belongs to the run is reset, so stat 3 falls from 20 to 0 and event 12 is forgotten.
    // What the player has unlocked, checked next, stays.
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(DataManager::GetCharacterStat(i), 0) << i;
    EXPECT_FALSE(DataManager::GetEventContains(12));
    for (std::int32_t route : {4000, 4001}) EXPECT_TRUE(DataManager::GetRouteState(route));
    EXPECT_TRUE(DataManager::GetHistoryState(3000));
    EXPECT_TRUE(DataManager::GetAchievementState(1000));
    for (std::int32_t character : {1, 2, 3}) EXPECT_TRUE(DataManager::GetCharacterState(character));
    EXPECT_EQ(Keys(DataManager::CollectableItemDataFile), collectables);
    EXPECT_EQ(game.Game().currentSelectedTabUI, ICollectionHost::ChatTab);
    EXPECT_TRUE(game.Game().autoSaveEnabled);
    // Playing on from 10000100 reaches the first choice at 10000800, which shows that the
    // restarted story runs and has not just been placed at its node.
    ASSERT_TRUE(game.PlayUntilChoice());
    EXPECT_EQ(DataManager::Id, 10000800);
}

// A process killed between two of the restart's saves leaves the files as after the first;
// the next run must start the game from them, at the old node or at the checkpoint.
TEST(CheckpointRestart, AKillBetweenAnyTwoOfItsSavesLeavesAGameThatStarts) {
    // RestartWrites returns the saves as a list of callables in the order they are made. With n of
    // them the loop runs n + 1 times, from a kill before the first write to one after the last.
    const std::size_t steps = CheckpointCell::RestartWrites(10000100).size();
    for (std::size_t done = 0; done <= steps; ++done) {
        SCOPED_TRACE("killed after " + std::to_string(done) + " of " + std::to_string(steps));
        std::filesystem::path saves;
        std::int32_t oldId = 0;
        {
            CollectionTesting::GameHarness game;
            PlayToTheLampRoom(game);
            game.driver.LoseFocus();  // the autosave a player's last pause left
            game.driver.RegainFocus();
            oldId = DataManager::Id;
            // The story is stopped so that nothing it does falls between the writes made by hand
            // below.
            game.Chat().Runner().StopAll();
            const auto writes = CheckpointCell::RestartWrites(10000100);
            // Making only the first `done` writes stands for the kill: 0 leaves the old autosave
            // as it was, and `steps` leaves a finished restart.
            for (std::size_t k = 0; k < done; ++k) writes[k]();
            saves = game.DataDirectory().string() + "-killed";
            std::filesystem::copy(game.DataDirectory(), saves,
                                  std::filesystem::copy_options::recursive);
        }
        CollectionTesting::GameHarness next(saves);
        ASSERT_NO_THROW(next.Enter());
        // Either node is right, depending on whether the write that moves the story to the
        // checkpoint was among those made.
        EXPECT_TRUE(next.IdAtLastStart() == oldId || next.IdAtLastStart() == 10000100)
            << next.IdAtLastStart();
        // Being entered is not enough: the story must also bring a first line from these files,
        // and must not have logged that it stopped.
        ASSERT_TRUE(next.RunUntil([&] { return !next.Chat().data.empty(); }, 30));
        EXPECT_FALSE(next.Logged("the story stopped"));
        std::filesystem::remove_all(saves);
    }
}

}  // namespace

namespace {

using Corvane::UI::CollectionTour;

TEST(CollectionTour, ReadsTheTabsAndRestartsByTimelineRecord) {
    CollectionTesting::GameHarness game;
    PlayToTheLampRoom(game);
    EXPECT_EQ(CollectionTour::TabOf("timeline"), ICollectionHost::TimelineTab);
    // The chat is a tab of the game but not one that the tour reads, so its name gives no value.
    EXPECT_EQ(CollectionTour::TabOf("chat"), std::nullopt);
    game.SwitchTab(ICollectionHost::TimelineTab);
    const auto timeline = CollectionTour::ShownEntries(ICollectionHost::TimelineTab);
    // There is one entry for each timeline record, locked ones included, so an index into this
    // list is also a record number.
    ASSERT_EQ(timeline.size(), ::Table::Timeline.Count());
    EXPECT_EQ(timeline[0].text, "Chapter 1\nThe Lanterns Go Out");
    // Record 2 is new because route 4001 was reached and this is the first visit to the tab. Its
    // text names the halves in order: 4001 open, 4002 locked.
    EXPECT_EQ(timeline[2].state, "new");
    EXPECT_EQ(timeline[2].text, "checkpoint_choice (halves: open, locked)");
    EXPECT_EQ(timeline[4].state, "locked");
    // Read without a switch to the history tab: the timeline is still the one open.
    const auto history = CollectionTour::ShownEntries(ICollectionHost::HistoryTab);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].text, "The Keeper's Lantern");
    EXPECT_EQ(history[1].text, "???");
    const auto characters = CollectionTour::ShownEntries(ICollectionHost::CharacterListTab);
    EXPECT_EQ(characters[1].text, "Mira");

    // A refusal comes back as a text that gives the reason. Record 0 is a chapter title and record
    // 7 a locked checkpoint; neither refusal may get in the way of the restart from record 1,
    // which goes ahead without a popup to answer.
    EXPECT_EQ(CollectionTour::RestartFromCheckpoint(0), "timeline record 0 is not a checkpoint");
    EXPECT_EQ(CollectionTour::RestartFromCheckpoint(7),
              "the checkpoint of timeline record 7 is locked");
    EXPECT_EQ(CollectionTour::RestartFromCheckpoint(1), "");
    ASSERT_TRUE(game.RunUntilEntered());
    EXPECT_EQ(game.IdAtLastStart(), 10000100);
}

}  // namespace
