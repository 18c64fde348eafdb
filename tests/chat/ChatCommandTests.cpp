// The script's commands: each run alone through ProcessCommand, or in a fixture scene where
// the order of what they do matters (deaths, endings, routes, fades).
#include <gtest/gtest.h>

#include "platform/ui/RawImage.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "support/ChatHarness.h"
#include "tables/TagManager.h"

namespace {

using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using Corvane::Data::SavedChatData;
using Corvane::Utility::DataManager;
using Strings = std::vector<std::string>;

class ChatCommands : public ::testing::Test {
protected:
    // Runs one command slot to its end, at node `current`.
    void Run(Command command, Parameter parameter, const std::string& value,
             std::int32_t current = 10003000) {
        // Set before the routine starts, because event commands without a usable number fall back
        // to the current node.
        DataManager::Id = current;
        harness.chat.Runner().Start(harness.chat.ProcessCommand(
            static_cast<int>(command), static_cast<int>(parameter), value));
        // A failed ASSERT leaves only this helper, so the calling test still runs its own checks
        // afterwards.
        ASSERT_TRUE(harness.RunUntilIdle(10));
    }
    // Gives an empty string when no error was reported, so a test can compare the result without
    // checking first.
    std::string LastError() const {
        return harness.storyErrors.empty() ? "" : harness.storyErrors.back().reason;
    }
    Platform::Testing::ChatHarness harness;
};

// The amounts are signed: adding -5 to 50 gives 45, and subtracting -5 from 45 gives 50 again. Set
// stores 150 as it is, above the 100 at which the subtraction in the next test ends.
TEST_F(ChatCommands, StatisticsAreAddedSubtractedAndSet) {
    DataManager::SetCharacterStat(3, 50);
    Run(Command::Add, Parameter::Character, "3,-5");
    EXPECT_EQ(DataManager::GetCharacterStat(3), 45);
    Run(Command::Sub, Parameter::Character, "3,-5");
    EXPECT_EQ(DataManager::GetCharacterStat(3), 50);
    Run(Command::Set, Parameter::Character, "3,150");
    EXPECT_EQ(DataManager::GetCharacterStat(3), 150);
    // Values not of the pair form make these do nothing, without an error.
    for (Command c : {Command::Set, Command::Add, Command::Sub}) Run(c, Parameter::Character, "3");
    EXPECT_EQ(DataManager::GetCharacterStat(3), 150);
    EXPECT_TRUE(harness.storyErrors.empty());
}

// 10 minus -2147483648 is 2147483658, which is more than an Int32 can hold (2147483647). The stat
// must end at 100 rather than wrap round to a negative number.
TEST_F(ChatCommands, SubtractingTheMostNegativeAmountRaisesTheStatInsteadOfOverflowing) {
    DataManager::SetCharacterStat(1, 10);
    Run(Command::Sub, Parameter::Character, "1,-2147483648");
    EXPECT_EQ(DataManager::GetCharacterStat(1), 100);
    EXPECT_TRUE(harness.storyErrors.empty());
}

// Set and Add both record an event, and Sub removes it. A value that is not a number is treated
// like an empty one: "not a number" removes 10004000, the current node, and not some event 0.
TEST_F(ChatCommands, EventsAreSetAndClearedAndAnEmptyValueNamesTheCurrentNode) {
    Run(Command::Set, Parameter::Event, "12");
    EXPECT_TRUE(DataManager::GetEventContains(12));
    Run(Command::Sub, Parameter::Event, "12");
    EXPECT_FALSE(DataManager::GetEventContains(12));
    Run(Command::Add, Parameter::Event, "13");
    EXPECT_TRUE(DataManager::GetEventContains(13));
    Run(Command::Set, Parameter::Event, "", 10004000);
    EXPECT_TRUE(DataManager::GetEventContains(10004000));
    Run(Command::Sub, Parameter::Event, "not a number", 10004000);
    EXPECT_FALSE(DataManager::GetEventContains(10004000));
}

TEST_F(ChatCommands, UnlocksByParameterAndAnUnknownOneOnlyReadsItsValue) {
    Run(Command::Unlock, Parameter::Character, "2");
    EXPECT_TRUE(DataManager::GetCharacterState(2));
    Run(Command::Unlock, Parameter::History, "3000");
    EXPECT_TRUE(DataManager::GetHistoryState(3000));
    Run(Command::Unlock, Parameter::Achievement, "1000");
    EXPECT_TRUE(DataManager::GetAchievementState(1000));
    // Route has no unlock of its own, so 4001 stays locked. The value is still parsed first, which
    // is why "letters" below reports an error where a number passes silently.
    Run(Command::Unlock, Parameter::Route, "4001");
    EXPECT_FALSE(DataManager::GetRouteState(4001));
    EXPECT_TRUE(harness.storyErrors.empty());
    Run(Command::Unlock, Parameter::Route, "letters");
    EXPECT_EQ(LastError(), "Cannot parse the value to integer type.");
}

TEST_F(ChatCommands, ConditionsAndUnknownParametersDoNothingWhenExecuted) {
    // These are tests of a condition, not actions. Run as commands they must not even parse the
    // value, or "not read" would leave an error or touch the event of the current node.
    for (Command c : {Command::None, Command::Contains, Command::Is, Command::Bigger,
                      Command::BiggerOrEqual, Command::Less, Command::LessOrEqual}) {
        Run(c, Parameter::Event, "not read");
    }
    // Each of these pairs a real command with a parameter it has no action for; the result is
    // silence, not an error.
    Run(Command::Set, Parameter::Prologue, "1");
    Run(Command::Play, Parameter::Route, "x");
    Run(Command::Stop, Parameter::EFM, "x");
    EXPECT_TRUE(harness.storyErrors.empty());
    EXPECT_TRUE(harness.host.calls.empty());
    // 10003000 is the node Run uses by default, the one an event command would have recorded for a
    // value it cannot read.
    EXPECT_FALSE(DataManager::GetEventContains(10003000));
}

// The single host call also shows what is absent: unlike a death or an ending, this node does not
// turn the autosave off.
TEST_F(ChatCommands, ShowWithThePrologueOnlyTakesTheBackKeyAway) {
    harness.Start(10011300);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.host.calls, Strings{"escape false"});
    EXPECT_TRUE(harness.storyErrors.empty());
}

// Stats, an event, music and a saved log are put in place first, so the test can tell what a death
// clears (the music history and the autosaved log) from what it keeps.
TEST_F(ChatCommands, ADeathResumesFromTheChapterStartAtTheEndingsNodeWithAnEmptyLog) {
    DataManager::SetCharacterStat(1, 40);
    DataManager::SetEventContains(12);
    DataManager::SetBackgroundMusicHistory("harbour_night");
    // The key -1 stands for the log that belongs to the autosave; a route's log is filed under the
    // route's number instead.
    DataManager::SaveChatData(std::vector<SavedChatData>{{10000200, false}}, -1);
    harness.Start(10011000);
    ASSERT_TRUE(harness.RunUntilIdle());
    // The order matters: the back key and the autosave are off before the death is announced to
    // the host.
    EXPECT_EQ(harness.host.calls, (Strings{"escape false", "autosave false", "death 5001"}));
    EXPECT_EQ(DataManager::Id, 10000100);
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    // No chapter-start save exists, so the characters stay as they were; events stay too.
    EXPECT_EQ(DataManager::GetCharacterStat(1), 40);
    EXPECT_TRUE(DataManager::GetEventContains(12));
    // What a new entry into the game screen loads.
    std::vector<SavedChatData> saved;
    DataManager::LoadChatData(saved, -1);
    EXPECT_TRUE(saved.empty());
    // Id already holds 10000100 in memory. Zeroing it first proves that the value checked below
    // was read back from the autosave.
    DataManager::Id = 0;
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    EXPECT_EQ(DataManager::Id, 10000100);
    // The log on screen is left as it was.
    EXPECT_FALSE(harness.chat.data.empty());
}

// A dream reaches the host through the same "end" call as an ending, but without credits. It adds
// nothing to the clear count and resumes at 10003000 instead of 10000100.
TEST_F(ChatCommands, ADreamKeepsTheClearCountStatsAndEvents) {
    DataManager::SetCharacterStat(1, 40);
    DataManager::SetEventContains(12);
    harness.Start(10011100);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.host.calls,
              (Strings{"escape false", "autosave false", "end 7001 no credits"}));
    EXPECT_EQ(DataManager::Id, 10003000);
    EXPECT_EQ(DataManager::ClearCount(), 0);
    EXPECT_EQ(DataManager::GetCharacterStat(1), 40);
    EXPECT_TRUE(DataManager::GetEventContains(12));
}

// An ending wipes what belongs to one playthrough, the stats and events, and keeps what was
// unlocked: character 1, achievement 1000 and route 4001. The story then stands at 10000100, the
// node a death also returns to.
TEST_F(ChatCommands, AnEndingCountsOnceAndClearsStatsAndEvents) {
    DataManager::SetCharacterStat(1, 40);
    DataManager::SetCharacterState(1, true);
    DataManager::SetEventContains(12);
    DataManager::SetAchievementState(1000, true);
    DataManager::SetRouteState(4001, true);
    harness.Start(10011200);
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.host.calls, (Strings{"escape false", "autosave false", "end 6001 credits"}));
    EXPECT_EQ(DataManager::ClearCount(), 1);
    EXPECT_EQ(DataManager::GetCharacterStat(1), 0);
    EXPECT_TRUE(DataManager::GetCharacterState(1));
    EXPECT_FALSE(DataManager::GetEventContains(12));
    EXPECT_TRUE(DataManager::GetAchievementState(1000));
    EXPECT_TRUE(DataManager::GetRouteState(4001));
    EXPECT_EQ(DataManager::Id, 10000100);
}

// Shows how far the command gets before it looks the ending up: the back key is off, the music
// history is cleared and the clear count is already 1. The autosave and "end" calls, which come
// later, are never made.
TEST_F(ChatCommands, AnEndingThatIsNotInTheCatalogueStopsAfterTheMusic) {
    DataManager::SetBackgroundMusicHistory("harbour_night");
    Run(Command::Show, Parameter::End, "6999");
    EXPECT_NE(LastError().find("6999"), std::string::npos);
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    EXPECT_EQ(DataManager::ClearCount(), 1);
    EXPECT_EQ(harness.host.calls, Strings{"escape false"});
}

TEST_F(ChatCommands, ARoutesLogIsSavedUnderItAndReadBack) {
    harness.Start(10003000);
    ASSERT_TRUE(harness.RunUntilIdle());
    // Fills the autosave's log beforehand; otherwise finding it empty at the end would prove
    // nothing about the route command.
    DataManager::SaveChatData(harness.chat.data, -1);
    harness.Start(10010000);
    ASSERT_TRUE(harness.RunUntilIdle());
    // A copy, taken so that the last check can tell whether the log on screen changed while the
    // saves were read back.
    const std::vector<SavedChatData> shown = harness.chat.data;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(DataManager::Route, 4001);
    EXPECT_TRUE(DataManager::GetRouteState(4001));

    std::vector<SavedChatData> filed;
    DataManager::LoadChatData(filed, 4001);
    EXPECT_EQ(filed, shown);
    // The last entry was saved with its measured height, so the log was filed after that message
    // had been laid out.
    EXPECT_GT(filed.back().height, 0);
    EXPECT_TRUE(std::filesystem::exists(harness.DataDirectory() / "ChatData4001.bytes"));
    std::vector<SavedChatData> autosaved;
    DataManager::LoadChatData(autosaved, -1);
    EXPECT_TRUE(autosaved.empty());
    // The log on screen stays.
    EXPECT_EQ(harness.chat.data, shown);
}

// Starts from route 4000 so that any write would show. ChatData0.bytes is the file that would
// appear if the unreadable text were taken as route 0.
TEST_F(ChatCommands, ARouteThatIsNotANumberDoesNothing) {
    DataManager::Route = 4000;
    Run(Command::Set, Parameter::Route, "north");
    EXPECT_EQ(DataManager::Route, 4000);
    EXPECT_TRUE(harness.storyErrors.empty());
    EXPECT_FALSE(std::filesystem::exists(harness.DataDirectory() / "ChatData0.bytes"));
}

TEST_F(ChatCommands, AFadeOutBlocksInputAfterTheNodesDelayAndAFadeInGivesItBack) {
    auto& transition = Corvane::Utility::TransitionComponent::Get();
    // Read from the preset rather than written as a number, so the test keeps up with a changed
    // fade length.
    const float fade = transition.transitionPresets[0].transitionTime;
    harness.Start(10012000);
    ASSERT_TRUE(harness.RunUntil([&] { return !harness.chat.data.empty(); }, 5));
    // Input and the back key are already off once the first message is in the log, while the
    // node's delay still has to pass.
    EXPECT_EQ(harness.host.calls, (Strings{"interactable false", "escape false"}));
    EXPECT_FALSE(harness.host.interactable);
    // The node's delay (1 s) passes before the fade starts.
    harness.driver.RunFor(0.9);
    EXPECT_EQ(transition.transitionEffect->Cover(), 0);
    // This makes 1.1 s since the message appeared, so the delay of 1 s is over and the cover has
    // begun to grow.
    harness.driver.RunFor(0.2);
    EXPECT_GT(transition.transitionEffect->Cover(), 0);
    // Covered after the fade's length; the next node uncovers the screen at once.
    ASSERT_TRUE(harness.RunUntil([&] { return transition.transitionEffect->Cover() == 1; }, fade));
    // With the screen fully covered, only the first node is in the log: the next one waits for the
    // fade to finish.
    EXPECT_EQ(harness.LogIds(), Strings{"10012000"});
    ASSERT_TRUE(harness.RunUntilIdle());
    EXPECT_EQ(harness.LogIds(), (Strings{"10012000", "10012100"}));
    harness.driver.RunFor(0.1);
    // Input and the back key come back in the order in which they were taken, each exactly once.
    EXPECT_EQ(harness.host.calls,
              (Strings{"interactable false", "escape false", "interactable true", "escape true"}));
    EXPECT_EQ(transition.transitionEffect->Cover(), 0);
}

TEST_F(ChatCommands, MusicEffectsAndTheBackground) {
    harness.Start(10013000);
    // Stops at the second node, while the music is still playing; running until idle here would
    // already include the soft stop checked further down.
    ASSERT_TRUE(harness.RunUntil([&] { return DataManager::Id == 10013100; }, 2));
    EXPECT_EQ(harness.sound.backgroundMusicAudioSource.ClipName(), "Sounds/harbour_night");
    EXPECT_TRUE(harness.sound.backgroundMusicAudioSource.Loop());
    // Effects have a source of their own, so the pop sound does not replace the track that is
    // playing.
    EXPECT_EQ(harness.sound.effectSoundAudioSource.ClipName(), "Sounds/message_pop");
    EXPECT_TRUE(harness.chat.backgroundImage->Texture());
    EXPECT_EQ(harness.chat.backgroundImage->Color(), (Platform::Color{1, 1, 1, 1}));
    ASSERT_TRUE(harness.RunUntilIdle());
    // Stopped softly: the history is gone and the track fades out.
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    // The history is cleared at once but the volume falls over time, so the silence is checked
    // only after a further 1.1 s.
    harness.driver.RunFor(1.1);
    EXPECT_EQ(harness.sound.backgroundMusicAudioSource.Volume(), 0);
}

}  // namespace
