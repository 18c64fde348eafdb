// An aimed run's goals: the aim file, the lookahead that scores a choice's answers on the
// run's own state, and the way to a node the explorer turns into an aim.
#include <gtest/gtest.h>

#include <map>

#include "StoryNodes.h"
#include "story/Aim.h"

namespace {

using GraphTesting::Tag;
using T = Tag::NodeType;
using C = Tag::Command;
using P = Tag::Parameter;
using GraphTesting::Node;
using GraphTesting::StoryOf;
using GraphTesting::With;
using StoryTools::Aim;
using StoryTools::StatGoal;

// A game state with every statistic at `stat` and the given events set.
StoryTools::StoryState StateOf(std::int32_t stat, std::set<std::int32_t> events) {
    return StoryTools::StoryState([stat](std::int32_t) { return stat; },
                                  [events](std::int32_t parameter, std::int32_t id) {
                                      return parameter == static_cast<std::int32_t>(P::Event) &&
                                             events.contains(id);
                                  });
}

TEST(Aim, ReadsWhatItWritesAndNamesBadLines) {
    std::vector<std::string> errors;
    const auto aim = Aim::Parse(
        "# a comment\n"
        "node 10009900\n"
        "answer 10002300 3\n"
        "answer 10002300 1   # the retry\n"
        "stat 3 >= 16\n"
        "stat 2 > char 1\n"
        "event 41\n"
        "no-event 33\n",
        "aim.txt", errors);
    ASSERT_TRUE(aim) << errors.front();
    EXPECT_EQ(aim->node, 10009900);
    EXPECT_EQ(aim->answers.at(10002300), (std::vector<int>{3, 1}));
    EXPECT_EQ(aim->stats, (std::vector<StatGoal>{{3, StatGoal::Op::BiggerOrEqual, 16, false},
                                                 {2, StatGoal::Op::Bigger, 1, true}}));
    EXPECT_EQ(aim->events, (std::map<std::int32_t, bool>{{33, false}, {41, true}}));
    const auto again = Aim::Parse(aim->Write(), "again.txt", errors);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Write(), aim->Write());

    for (const char* bad : {"answer 10002300 5", "answer 10002300", "stat 3 => 16",
                            "stat 3 >= char", "event x", "lantern 4", "node 0"}) {
        errors.clear();
        EXPECT_FALSE(Aim::Parse(bad, "bad.txt", errors)) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_EQ(errors[0].rfind("bad.txt:1: ", 0), 0u) << errors[0];
    }
}

// A choice whose answers raise, set or die: the lookahead follows each way on the state as it
// is, through the conditions it meets, past the next choice to the best of its answers.
TEST(Aim, ScoresEachAnswerByWhereItsWayLeavesTheGoals) {
    const auto story = StoryOf({
        With(Node(10000200, T::Select3, {10000300, 10000400, 10000500}), 0, C::Add, P::Character,
             "3,10"),
        // Past a test of the statistic the first answer raised: the keeper adds 10 more.
        With(With(Node(10000300, T::NormalDialog, {10000310, 10000600}), 0, C::BiggerOrEqual,
                  P::Character, "3,15"),
             1, C::Add, P::Character, "1,1"),
        With(Node(10000310, T::NormalDialog, {10000600}), 0, C::Add, P::Character, "3,10"),
        With(Node(10000400, T::NormalDialog, {10000600}), 0, C::Set, P::Event, "41"),
        With(With(Node(10000500, T::SystemMessage, {0}), 0, C::Set, P::Event, "51"), 1, C::Show,
             P::Death, "5001"),
        // The next choice: its first answer clears event 41, its second keeps it.
        With(Node(10000600, T::Select, {10000700, 10000700, 10000700, 10000700}), 0, C::Sub,
             P::Event, "41"),
        Node(10000700, T::NormalDialog, {0}),
    });
    const StoryTools::NodeFinder find = StoryTools::FinderOf(story);
    struct Case {
        const char* aim;
        std::int32_t stat;
        std::set<std::int32_t> events;
        std::vector<int> deficits;
        std::vector<int> nearest;
    };
    const std::vector<Case> cases = {
        // From 10, the first answer makes 20, passes the test and makes 30.
        {"stat 3 >= 30", 10, {}, {0, 20, 20}, {0}},
        // From 0 it makes only 10: the test fails.
        {"stat 3 >= 30", 0, {}, {20, 30, 30}, {0}},
        {"stat 3 <= 5", 0, {}, {5, 0, 0}, {1}},
        // Event 41 holds after the second answer when the next choice's second answer keeps it.
        {"event 41", 0, {}, {20, 0, 20}, {1}},
        // The death sets event 51: a way nearer the aim than the others.
        {"event 51", 0, {}, {20, 20, 0}, {2}},
        // With 51 set already, dying again gains nothing: it is not taken.
        {"event 51", 0, {51}, {0, 0, 0}, {0, 1}},
        // A way that reaches the node aimed at beats any other.
        {"node 10000310\nstat 1 >= 50", 10, {}, {-1, 40, 40}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const auto aim = Aim::Parse(c.aim, "aim.txt", errors);
        ASSERT_TRUE(aim) << c.aim;
        const auto now = StateOf(c.stat, c.events);
        std::vector<int> deficits;
        for (const auto& outlook : StoryTools::Lookahead(*aim, find, now, story.at(10000200)))
            deficits.push_back(outlook.deficit);
        EXPECT_EQ(deficits, c.deficits) << c.aim << " from " << c.stat;
        EXPECT_EQ(StoryTools::PreferredAnswers(*aim, find, now, story.at(10000200)), c.nearest)
            << c.aim << " from " << c.stat;
    }
}

// The way to a node, as an aim: the answers on it and what its conditions need; a line behind
// the event a death sets goes through the death first, then its retry's way.
TEST(Aim, FindsTheWayToANodeAndWhatItsConditionsNeed) {
    const auto story = StoryOf({
        Node(10000100, T::NormalDialog, {10000200}),
        Node(10000200, T::Select3, {10000300, 10000400, 10000500}),
        With(Node(10000300, T::NormalDialog, {10000350, 10000600}), 0, C::LessOrEqual, P::Character,
             "3,15"),
        Node(10000350, T::NormalDialog, {10000600}),
        Node(10000400, T::NormalDialog, {10000600}),
        With(With(Node(10000500, T::SystemMessage, {0}), 0, C::Set, P::Event, "51"), 1, C::Show,
             P::Death, "5001"),
        With(Node(10000600, T::Blank, {10000700, 10000800}), 0, C::Contains, P::Event, "51"),
        Node(10000700, T::NormalDialog, {10000800}),
        With(Node(10000800, T::SystemMessage, {0}), 0, C::Show, P::End, "6001"),
    });
    const StoryTools::Resets resets = {{5001, 10000200}, {6001, 10000100}};
    struct Case {
        std::int32_t target;
        std::string aim;
    };
    const std::vector<Case> cases = {
        {10000350, "node 10000350\nanswer 10000200 1\nstat 3 <= 15\n"},
        // The test's second link: the condition fails.
        {10000600, "node 10000600\nanswer 10000200 2\n"},
        // Event 51 is set only by the death: die first, then take the way on.
        {10000700, "node 10000700\nanswer 10000200 3\nanswer 10000200 2\nevent 51\n"},
    };
    for (const Case& c : cases) {
        const auto aim = StoryTools::AimAt(story, resets, c.target);
        ASSERT_TRUE(aim) << c.target;
        EXPECT_EQ(aim->Write(),
                  "# Lanternfall autoplay aim: the way to a node no run has seen.\n" + c.aim)
            << c.target;
    }
    EXPECT_FALSE(StoryTools::AimAt(story, resets, 10000999));
}

}  // namespace
