// The chat script runner played headless through the fixture chapters: what each node shows,
// how the next node is chosen, answers, the hidden tab, waits and taps, and the faults that
// must not leave the player before a silent chat.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chat/cells/ChatCellView.h"
#include "chat/popovers/PopoverUIComponent.h"
#include "platform/device/Device.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "support/ChatHarness.h"
#include "tables/Table.h"
#include "tables/TagManager.h"

namespace {

using Corvane::Utility::DataManager;
using Strings = std::vector<std::string>;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;

// A name cell carries the same id as the message it belongs to, so name cells are skipped;
// otherwise a name put up ahead of its message would already count as the node being in the log.
bool InLog(const Platform::Testing::ChatHarness& harness, std::int32_t id) {
    return std::any_of(harness.chat.data.begin(), harness.chat.data.end(),
                       [id](const auto& entry) { return entry.id == id && !entry.isNameCell; });
}

// Gives 0 for an empty log, because back() on an empty vector is undefined. The 0 matches no
// fixture node, so a comparison with an expected id then fails cleanly instead of crashing.
std::int32_t LastId(const Platform::Testing::ChatHarness& harness) {
    return harness.chat.data.empty() ? 0 : harness.chat.data.back().id;
}

// A tap on the chat where no button is: between the top padding and the first message.
void TapTheChat(Platform::Testing::ChatHarness& harness) {
    harness.driver.Tap(Platform::Vec2{540, 60});
}

// GoogleTest builds a new fixture for each test, so each test has a harness of its own. Within one
// test the harness is reused: Start appends to the log that is there, which is why tests that
// start several runs clear chat.data in between. Clearing the log leaves events and stats as they
// were.
class ChatRunnerScene : public ::testing::Test {
protected:
    Platform::Testing::ChatHarness harness;
};

TEST_F(ChatRunnerScene, EveryNodeTypeIsShownAsItsKindIsAndTheRunHaltsAtTheChoice) {
    harness.Start(10000100);
    ASSERT_TRUE(harness.RunUntilIdle(120));
    EXPECT_EQ(harness.LogIds(),
              (Strings{"10000200", "10000300:name", "10000300", "10000400", "10000500",
                       "10000600:name", "10000600", "10000700", "10000800", "10001000", "10001100",
                       "10001200:name", "10001200", "10001300", "10001400", "10001500"}));
    EXPECT_TRUE(harness.storyErrors.empty());
    // While a choice waits for its answer the current id stays on the choice itself; it moves on
    // when an answer is taken.
    EXPECT_EQ(DataManager::Id, 10001500);
    // The list node after the pop-overs closed every one of them.
    EXPECT_FALSE(harness.chat.monologPopoverUIComponent->IsOpen());
    EXPECT_FALSE(harness.chat.imagePopoverUIComponent->IsOpen());
    EXPECT_FALSE(harness.chat.animationPopoverUIComponent->IsOpen());
    // Entries without anything to show are 0 high; the rest measured themselves.
    for (const auto& entry : harness.chat.data) {
        const std::int32_t type = Table::ChatData[entry.id].type;
        const bool empty = type == 2 || type == 3 || type == 8;  // Monolog, Animation, Stat
        // A name cell shares its node's id and therefore its type, yet it is expected to have a
        // height, so it goes to the other branch even when the node itself shows nothing.
        if (empty && !entry.isNameCell) {
            EXPECT_EQ(entry.height, 0) << entry.id;
        } else {
            EXPECT_GT(entry.height, 0) << entry.id;
        }
    }
    // The newest entries are on screen: the list followed the run.
    EXPECT_TRUE(harness.driver.FindVisibleText("The signal wavers."));

    // An answer takes the choice out of the log before the next node is added. That is why
    // 10001400 is followed directly by the name and message of 10001600 below, with no 10001500
    // between them.
    harness.driver.TapText("Go down to the harbour");
    ASSERT_TRUE(harness.RunUntilIdle());
    Strings ids = harness.LogIds();
    EXPECT_EQ(Strings(ids.end() - 3, ids.end()),
              (Strings{"10001400", "10001600:name", "10001600"}));
    EXPECT_TRUE(harness.driver.FindVisibleText("You came."));
    EXPECT_EQ(harness.driver.FindVisibleText("Go down to the harbour"), nullptr);
}

TEST_F(ChatRunnerScene, TheHostIsToldOfEachPresentedNodeAndEachActionBeforeItTakesEffect) {
    Strings told;
    // The log size is read inside the listener, so the text records the moment of the call: "with
    // 1 entries" for the first node means its entry was already in the log when the host was told.
    harness.chat.onNodePresented.AddListener([&](std::int32_t id) {
        told.push_back("node " + std::to_string(id) + " with " +
                       std::to_string(harness.chat.data.size()) + " entries");
    });
    // The state of event 12 is also read during the call. "unset" in the recorded line proves that
    // the listener ran before the Set took effect; reading the event after the run could not show
    // this order.
    harness.chat.onCommandExecuted.AddListener([&](std::int32_t id, std::int32_t command,
                                                   std::int32_t parameter,
                                                   const std::string& value) {
        told.push_back("command " + std::to_string(id) + " " + std::to_string(command) + " " +
                       std::to_string(parameter) + " " + value + " event 12 " +
                       (DataManager::GetEventContains(12) ? "set" : "unset"));
    });
    harness.Start(10003300);
    ASSERT_TRUE(harness.RunUntilIdle());
    // The condition in slot 3 is not told; the Set is, before the event is set.
    EXPECT_EQ(told,
              (Strings{"node 10003300 with 1 entries", "command 10003300 4 1 12 event 12 unset",
                       "node 10003200 with 2 entries"}));
}

TEST_F(ChatRunnerScene, ARandomLinkReachesEachOfItsLinksAndNothingElse) {
    // The fixed seed makes the 60 draws the same on each run of the test. With three links about
    // 20 hits each are expected, so the lower bound of more than 5 leaves a wide margin.
    Platform::Device::SeedRandom(7);
    std::map<std::int32_t, int> reached;
    for (int run = 0; run < 60; ++run) {
        harness.chat.data.clear();
        harness.Start(10002000);
        ASSERT_TRUE(harness.RunUntilIdle());
        // One entry means that the random node itself leaves nothing in the log: what stands there
        // is the node it led to.
        ASSERT_EQ(harness.chat.data.size(), 1u);
        ++reached[LastId(harness)];
    }
    // The size must be checked before the loop below, because reached[id] inserts a 0 for a
    // missing id and would raise the count. A fourth destination would show up here as a size of
    // 4.
    EXPECT_EQ(reached.size(), 3u);
    for (std::int32_t id : {10002100, 10002200, 10002300}) EXPECT_GT(reached[id], 5) << id;
}

TEST_F(ChatRunnerScene, ARandomNodeWithOneLinkGoesThereWithoutTestingItsCondition) {
    // The random source is not seeded here, since the result must not depend on a draw; the
    // repeats would expose a run that went elsewhere now and then.
    for (int run = 0; run < 5; ++run) {
        harness.chat.data.clear();
        harness.Start(10002400);
        ASSERT_TRUE(harness.RunUntilIdle());
        EXPECT_EQ(harness.LogIds(), Strings{"10002100"});
    }
}

// The same node is run twice with a different state. With event 12 unset the condition fails and
// the second link, 10003200, is taken; with it set the first link, 10003100, is taken.
TEST_F(ChatRunnerScene, AConditionThatHoldsTakesTheFirstLinkAndOneThatFailsTheSecond) {
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10003000", "10003200"}));

    harness.chat.data.clear();
    DataManager::SetEventContains(12);
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10003000", "10003100"}));
}

// The two expectations together show the order. 10003200 is where a failed condition leads, yet
// event 12 is set at the end, so the link was chosen from the state before the Set ran. Running
// commands first would let a node's own effects change its own branch.
TEST_F(ChatRunnerScene, ASetInSlotOneRunsAfterTheLinkWasChosen) {
    harness.Start(10003300);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10003300", "10003200"}));
    EXPECT_TRUE(DataManager::GetEventContains(12));
}

// Both sides of the comparison are stats looked up during the run: 10 for character 2 and 5 for
// character 1 lead to 10003100.
TEST_F(ChatRunnerScene, ACharacterComparedWithAnotherChoosesByTheirStats) {
    DataManager::SetCharacterStat(2, 10);
    DataManager::SetCharacterStat(1, 5);
    harness.Start(10003400);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(LastId(harness), 10003100);
}

TEST_F(ChatRunnerScene, CommandsOfAnAdvanceSeeTheNodeBeingLeft) {
    harness.Start(10004000);
    ASSERT_TRUE(harness.RunUntilIdle());
    // The event that gets set carries the number of the node being left, so the commands ran while
    // DataManager::Id was still 10004000. Moving the id first would set an event numbered after
    // the next node.
    EXPECT_TRUE(DataManager::GetEventContains(10004000));
}

// With two answers, the first owns slots 1 and 2 with links 0 and 1, and the second owns slots 3
// and 4 with links 2 and 3. Within a pair a condition picks between the two links and a command
// changes the state, and the two may stand in either slot.
TEST_F(ChatRunnerScene, TwoAnswersKeepTheirConditionsAndCommandsInSlotPairs) {
    harness.Start(10005000);
    ASSERT_TRUE(harness.RunUntilIdle());
    ASSERT_EQ(harness.LogIds(), Strings{"10005000"});
    harness.driver.TapText("First");
    ASSERT_TRUE(harness.RunUntilIdle());
    // Slot 1's condition failed (link 1) and slot 2's command ran.
    EXPECT_EQ(harness.LogIds(), Strings{"10005200"});
    EXPECT_EQ(DataManager::GetCharacterStat(1), 5);

    harness.chat.data.clear();
    // Setting event 12 turns the condition around for the second half. The stat of 5 from the
    // first answer is kept on purpose, as the final value of 2 builds on it.
    DataManager::SetEventContains(12);
    harness.Start(10005000);
    ASSERT_TRUE(harness.RunUntilIdle());
    harness.driver.TapText("Second");
    ASSERT_TRUE(harness.RunUntilIdle());
    // Slot 4's condition held (link 2) and slot 3's command ran: 5 - 3.
    EXPECT_EQ(harness.LogIds(), Strings{"10005300"});
    EXPECT_EQ(DataManager::GetCharacterStat(1), 2);
}

// With three or more answers there is no room for conditions: the answer's position picks both its
// slot and its link, so the third answer of 10005500 runs slot 3 and goes to link 2, 10005800.
TEST_F(ChatRunnerScene, ThreeAndFourAnswersTakeOneSlotAndOneLinkEach) {
    struct Case {
        std::int32_t choice;
        const char* answer;
        std::int32_t reached;
    };
    const Case cases[] = {
        {10005500, "Tell the truth", 10005600},
        {10005500, "Say nothing", 10005700},
        {10005500, "Ask about the keeper", 10005800},
        {10006000, "North", 10006100},
        {10006000, "East", 10006200},
        {10006000, "South", 10006300},
        {10006000, "West", 10006400},
    };
    // State is not reset between the cases, so the effects of all seven answers add up and are
    // checked together after the loop. The log is cleared each time, so it must hold just the node
    // reached.
    for (const Case& c : cases) {
        harness.chat.data.clear();
        harness.Start(c.choice);
        ASSERT_TRUE(harness.RunUntilIdle());
        harness.driver.TapText(c.answer);
        ASSERT_TRUE(harness.RunUntilIdle());
        EXPECT_EQ(harness.LogIds(), Strings{std::to_string(c.reached)}) << c.answer;
    }
    EXPECT_EQ(DataManager::GetCharacterStat(2), 10);
    EXPECT_EQ(DataManager::GetCharacterStat(3), 20);
    // An empty event number names the current node, which after an answer is the chosen one.
    EXPECT_TRUE(DataManager::GetEventContains(10005700));
    for (int e : {61, 62, 63, 64}) EXPECT_TRUE(DataManager::GetEventContains(e)) << e;
}

TEST_F(ChatRunnerScene, AnAnswerOutsideZeroToFivePresentsTheSameChoiceAgainAtOnce) {
    harness.Start(10005000);
    ASSERT_TRUE(harness.RunUntilIdle());
    const float choiceHeight = harness.chat.data.back().height;
    ASSERT_GT(choiceHeight, 0);
    for (int index : {6, -1}) {
        const int padding = harness.chat.scrollComponent->BottomPadding();
        // No button yields 6 or -1, so the advance is started by hand. The runner carries a
        // routine up to its first wait within Start, which is why the log can be checked on the
        // next line. A single entry there means the old choice was replaced and not doubled.
        harness.chat.Runner().Start(harness.chat.ContinueToNextId(index));
        // Presented without its wait: the entry is back before any frame ran.
        EXPECT_EQ(harness.LogIds(), Strings{"10005000"}) << index;
        EXPECT_EQ(DataManager::Id, 10005000);
        // Putting the choice back must not take away space at the bottom of the list, or the
        // answers could end up further down than before.
        EXPECT_GE(harness.chat.scrollComponent->BottomPadding(), padding) << index;
        ASSERT_TRUE(harness.RunUntilIdle());
    }
    // Stat 1 is what the first answer of this choice raises to 5, so a 0 shows that no answer's
    // command ran for the bad indices.
    EXPECT_EQ(DataManager::GetCharacterStat(1), 0);
    EXPECT_TRUE(harness.storyErrors.empty());
}

TEST_F(ChatRunnerScene, AnAdvanceWhileTheTabIsHiddenWaitsUntilItIsShownAgain) {
    harness.Start(10007000);
    harness.driver.RunFor(0.5);
    // The tab is hidden half a second into the node's own wait, so the node is in progress and not
    // yet in the log.
    harness.chat.OnComponentDisappears();
    harness.driver.RunFor(1.0);
    // The node in progress still appears; its commands wait for the tab.
    EXPECT_EQ(harness.LogIds(), Strings{"10007000"});
    EXPECT_TRUE(harness.chat.ContinuousChatDataProcessRequired());
    EXPECT_FALSE(DataManager::GetEventContains(70));
    harness.driver.RunFor(3.0);
    EXPECT_EQ(harness.LogIds(), Strings{"10007000"});
    // No routine is left waiting while the tab is hidden. The postponed advance is remembered as
    // the flag behind ContinuousChatDataProcessRequired, and OnComponentAppears has to start it
    // anew.
    EXPECT_EQ(harness.chat.Runner().Count(), 0u);

    // No frame runs between this call and the checks below: showing the tab runs the postponed
    // commands at once and clears the flag, so a later appearance does not advance a second time.
    harness.chat.OnComponentAppears();
    EXPECT_TRUE(DataManager::GetEventContains(70));
    EXPECT_FALSE(harness.chat.ContinuousChatDataProcessRequired());
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10007000", "10007100"}));
}

TEST_F(ChatRunnerScene, ATapBeforeTheMinimumTimeIsIgnored) {
    ASSERT_FLOAT_EQ(harness.chat.minimumTimeToSkip, 0.2f);
    harness.Start(10007500);
    harness.driver.RunFrames(3);
    TapTheChat(harness);  // about 0.08 s into the 2 s wait
    // This ends about 1.6 s into the 2 s wait, so an empty log shows that the early tap had no
    // effect. The further 0.6 s then passes the 2 s mark and the node appears on its normal
    // schedule.
    harness.driver.RunFor(1.5);
    EXPECT_TRUE(harness.chat.data.empty());
    harness.driver.RunFor(0.6);
    EXPECT_EQ(harness.LogIds(), Strings{"10007500"});
}

TEST_F(ChatRunnerScene, ATapAfterTheMinimumTimeEndsTheWaitAtTheNextFrame) {
    harness.Start(10007500);
    harness.driver.RunFor(0.5);
    // Half a second is past the 0.2 s minimum, so this tap counts. It merely marks the wait as
    // ended; the waiting routine notices on its next frame, hence the empty log right after the
    // tap and the entry one frame later.
    TapTheChat(harness);
    EXPECT_TRUE(harness.chat.data.empty());
    harness.driver.RunFrames(1);
    EXPECT_EQ(harness.LogIds(), Strings{"10007500"});
}

TEST_F(ChatRunnerScene, ATapDoesNotShortenACommandsOwnWait) {
    const float fade =
        Corvane::Utility::TransitionComponent::Get().transitionPresets[0].transitionTime;
    harness.Start(10007600);
    // The clock is read once the node's entry exists, so the wait before its appearance is left
    // out and the measured span covers what follows it.
    ASSERT_TRUE(harness.RunUntil([&] { return !harness.chat.data.empty(); }, 5));
    const double appeared = harness.driver.Scene().Loop().TimeSeconds();
    harness.driver.RunFor(0.5);
    TapTheChat(harness);
    ASSERT_TRUE(harness.RunUntilIdle());
    const double ended = harness.driver.Scene().Loop().TimeSeconds();
    // The node's delay, then the fade: a tap cut neither.
    EXPECT_GE(ended - appeared, 2.0 + fade - 0.05);
}

TEST_F(ChatRunnerScene, AtSpeedTenADelayOfTwoSecondsWaitsAFifthOfASecond) {
    DataManager::SetChatAppearingSpeed(10);
    harness.Start(10007500);
    // The delay is divided by the speed, 2 / 10 = 0.2 s. The checks at 0.15 s and 0.25 s lie on
    // either side of that moment.
    harness.driver.RunFor(0.15);
    EXPECT_TRUE(harness.chat.data.empty());
    harness.driver.RunFor(0.1);
    EXPECT_EQ(harness.LogIds(), Strings{"10007500"});
}

TEST_F(ChatRunnerScene, ASpeedOfZeroReadsAsNormalSpeedInsteadOfAnEndlessWait) {
    DataManager::SetChatAppearingSpeed(0);
    harness.Start(10007500);
    // Dividing the 2 s delay by a speed of 0 would give an infinite wait. The entry after 2.1 s
    // shows that the delay was used at its normal length.
    harness.driver.RunFor(2.1);
    EXPECT_EQ(harness.LogIds(), Strings{"10007500"});
}

TEST_F(ChatRunnerScene, AWaitStartedBeforeTheFirstFrameStillEnds) {
    // Before the first frame the loop's delta time is 0. The assertion keeps this precondition
    // visible, as the test would prove nothing if a frame had already run.
    ASSERT_EQ(harness.driver.Scene().Loop().DeltaTime(), 0);
    harness.chat.Runner().Start(harness.chat.WaitForSeconds(0.5f));
    harness.driver.RunFor(0.6);
    EXPECT_EQ(harness.chat.Runner().Count(), 0u);
}

TEST_F(ChatRunnerScene, AMonologAfterAMonologReplacesItWithoutItsFirstWait) {
    harness.Start(10009000);
    // Each monolog waits 1 s before it opens and 1 s while it is shown, so 1.1 s is just after the
    // first one opens. The next check falls at 2.1 s: with a first wait of its own, the second
    // monolog would not be up until 3 s.
    harness.driver.RunFor(1.1);
    ASSERT_TRUE(harness.chat.monologPopoverUIComponent->IsOpen());
    EXPECT_TRUE(harness.driver.FindVisibleText("First thought."));
    // The first monolog's second wait ends at 2 s; the second is shown at once after it.
    harness.driver.RunFor(1.0);
    EXPECT_TRUE(harness.chat.monologPopoverUIComponent->IsOpen());
    EXPECT_TRUE(harness.driver.FindVisibleText("Second thought."));
    EXPECT_EQ(harness.driver.FindVisibleText("First thought."), nullptr);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_FALSE(harness.chat.monologPopoverUIComponent->IsOpen());
    // The first entry of an empty log takes a name cell even on position 0 (a blank one for
    // a monolog).
    EXPECT_EQ(harness.LogIds(), (Strings{"10009000:name", "10009000", "10009100", "10009200"}));
    EXPECT_TRUE(harness.driver.FindVisibleText("Back to the chat."));
}

TEST_F(ChatRunnerScene, TheAnimationPopoverStartsTheAdvanceWhenItsClipEnds) {
    harness.Start(10009300);
    ASSERT_TRUE(
        harness.RunUntil([&] { return harness.chat.animationPopoverUIComponent->IsOpen(); }, 2));
    // With the pop-over open the next node must not be there yet. It is the end of the clip that
    // starts the advance.
    EXPECT_FALSE(InLog(harness, 10009400));
    ASSERT_TRUE(harness.RunUntilIdle(5));
    EXPECT_EQ(harness.LogIds(), (Strings{"10009300", "10009400"}));
}

TEST_F(ChatRunnerScene, AnAnimationWhoseClipDoesNotLoadDoesNotHaltTheStory) {
    // The table is changed before Start, so the runner meets the bad name as if it were in the
    // script. A clip that never plays never ends, so waiting for its end would hang the story; the
    // log must come out the same as with a good clip.
    Table::ChatLanguage[10009300].content = "no_such_clip";
    harness.Start(10009300);
    ASSERT_TRUE(harness.RunUntilIdle(5));
    EXPECT_EQ(harness.LogIds(), (Strings{"10009300", "10009400"}));
    EXPECT_TRUE(harness.Logged("no_such_clip"));
}

TEST_F(ChatRunnerScene, AFocusedDialogShowsItsMessageAndHoldsTheStoryUntilATap) {
    harness.Start(10015000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10015000:name", "10015000"}));
    EXPECT_TRUE(harness.chat.IsHaltedAtNode());
    EXPECT_TRUE(harness.driver.FindVisibleText("Look at me."));
    // The scene is already idle here, so three more seconds prove that no timer releases the node.
    // The two entries are the name cell and the message.
    harness.driver.RunFor(3);
    EXPECT_EQ(harness.chat.data.size(), 2u);
    TapTheChat(harness);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(LastId(harness), 10015100);
    EXPECT_FALSE(harness.chat.IsHaltedAtNode());
    EXPECT_TRUE(harness.storyErrors.empty());
}

TEST_F(ChatRunnerScene, AHeldNodeReleasedByAnAdvanceIsNotReleasedAgainByALaterTap) {
    harness.Start(10015000);
    ASSERT_TRUE(harness.RunUntilIdle());
    ASSERT_TRUE(harness.chat.IsHaltedAtNode());
    // This releases the held node without a tap, and so has to clear the hold as well.
    harness.chat.Runner().Start(harness.chat.ContinueToNextId());
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_FALSE(harness.chat.IsHaltedAtNode());
    // Putting the id back sets a trap: if the hold were still in force, the tap would advance from
    // 10015000 once more and add a second 10015100 to the log.
    DataManager::Id = 10015000;
    TapTheChat(harness);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10015000:name", "10015000", "10015100"}));
}

TEST_F(ChatRunnerScene, ANodeOfAnUnknownTypeShowsItsTextReportsItAndWaitsForATap) {
    Table::ChatData[10015000].type = 15;
    harness.Start(10015000);
    ASSERT_TRUE(harness.RunUntilIdle());
    // Unlike the focused dialog, which is the same node with its real type, the unknown type gets
    // no name cell, just its text. The error is reported once and the links stay usable, so a tap
    // carries the story on.
    EXPECT_EQ(harness.LogIds(), Strings{"10015000"});
    EXPECT_TRUE(harness.driver.FindVisibleText("Look at me."));
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    EXPECT_EQ(harness.storyErrors[0].nodeId, 10015000);
    EXPECT_NE(harness.storyErrors[0].reason.find("type 15"), std::string::npos);
    TapTheChat(harness);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(LastId(harness), 10015100);
}

TEST_F(ChatRunnerScene, ALinkToANodeThatIsNotInTheScriptStopsTheRunAndTellsTheHost) {
    Table::ChatData[10003200].nextIndices = {10099900};
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10003000", "10003200"}));
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    // The error names the id that was looked for, not 10003200, the node that holds the bad link.
    // With a link index out of range, the error names the node being left instead.
    EXPECT_EQ(harness.storyErrors[0].nodeId, 10099900);
    EXPECT_EQ(harness.storyErrors[0].reason, "the chat script has no node 10099900");
    EXPECT_TRUE(harness.Logged("the story stopped at node 10099900"));
}

TEST_F(ChatRunnerScene, ALinkIndexOutsideTheListStopsTheRunBeforeAnyCommand) {
    // The condition fails, so the second link is needed, which the node does not have.
    auto& node = Table::ChatData[10003000];
    node.nextIndices = {10003100};
    node.command2 = static_cast<int>(Command::Set);
    node.param2 = static_cast<int>(Parameter::Event);
    node.value2 = "77";
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), Strings{"10003000"});
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    EXPECT_EQ(harness.storyErrors[0].nodeId, 10003000);
    EXPECT_EQ(harness.storyErrors[0].reason, "node 10003000 has no link 1 (it has 1)");
    EXPECT_FALSE(DataManager::GetEventContains(77));
}

TEST_F(ChatRunnerScene, AConditionThatDoesNotReadStopsTheRunWithItsMessage) {
    auto& node = Table::ChatData[10003000];
    // Text that is not a number cannot be compared. Neither link is taken, as treating the error
    // as a failed condition would send the player down a branch without notice.
    node.value1 = "twelve";
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), Strings{"10003000"});
    ASSERT_EQ(harness.storyErrors.size(), 1u);
    EXPECT_EQ(harness.storyErrors[0].reason, "Cannot parse the value to int");
}

// The three messages differ slightly in their endings and are compared whole, so changing the
// wording or the final full stop in the runner breaks this test.
TEST_F(ChatRunnerScene, EachCommandParseErrorStopsTheRunBeforeItsEffects) {
    struct Case {
        Command command;
        Parameter parameter;
        const char* message;
    };
    const Case cases[] = {
        {Command::Unlock, Parameter::Character, "Cannot parse the value to integer type."},
        {Command::Show, Parameter::Death, "Cannot parse the value to integer type"},
        {Command::Transite, Parameter::FadeOut, "Cannot parse the value to integer value"},
    };
    for (const Case& c : cases) {
        auto& node = Table::ChatData[10009500];
        node.command1 = static_cast<int>(c.command);
        node.param1 = static_cast<int>(c.parameter);
        node.value1 = "abc";
        harness.chat.data.clear();
        harness.storyErrors.clear();
        // The error list and the recorded host calls are emptied for each case, so that the counts
        // below belong to this command alone and not to the one before.
        harness.host.calls.clear();
        harness.Start(10009500);
        ASSERT_TRUE(harness.RunUntilIdle());
        EXPECT_EQ(harness.LogIds(), Strings{"10009500"}) << c.message;
        ASSERT_EQ(harness.storyErrors.size(), 1u) << c.message;
        EXPECT_EQ(harness.storyErrors[0].nodeId, 10009500);
        EXPECT_EQ(harness.storyErrors[0].reason, c.message);
        // Nothing of the failed command happened, and the run went no further.
        EXPECT_TRUE(harness.host.calls.empty()) << c.message;
        EXPECT_FALSE(DataManager::GetEventContains(95)) << c.message;
        EXPECT_EQ(DataManager::Id, 10009500);
    }
}

}  // namespace
