// What the story's tables can reach from each chapter's first node, as the lint and the
// explorer count it.
#include <gtest/gtest.h>

#include <map>

#include "StoryNodes.h"
#include "story/Reachable.h"

namespace {

using GraphTesting::Node;
using GraphTesting::StoryOf;
using GraphTesting::Tag;
using GraphTesting::With;
using Platform::Testing::ChatNode;

ChatData Shows(ChatData node, Tag::Parameter kind, const std::string& end) {
    return With(std::move(node), 0, Tag::Command::Show, kind, end);
}

// Chapter 1: a choice of three, a condition that can send the chat either way, a link into
// chapter 2 (the chat cannot follow it) and a node nothing leads to; chapter 2 its own way.
TEST(Reachable, FollowsLinksAnswersAndConditionsWithinEachChapter) {
    using T = Tag::NodeType;
    const auto story = StoryOf({
        Node(10000100, T::NormalDialog, {10000200}),
        Node(10000200, T::Select3, {10000300, 10000400, 10000500}),
        Shows(Node(10000300, T::SystemMessage, {0}), Tag::Parameter::Death, "5001"),
        Node(10000400, T::NormalDialog, {20000300}),
        With(Node(10000500, T::NormalDialog, {10000600, 10000700}), 0, Tag::Command::Contains,
             Tag::Parameter::Event, "12"),
        Shows(Node(10000600, T::SystemMessage, {0}), Tag::Parameter::Dream, "7001"),
        Node(10000700, T::NormalDialog, {0}),
        Shows(Node(10000800, T::SystemMessage, {0}), Tag::Parameter::End, "6009"),
        Node(20000100, T::Select, {20000200, 20000200, 20000200, 20000200}),
        Shows(Node(20000200, T::SystemMessage, {0}), Tag::Parameter::End, "6001"),
        Node(20000300, T::NormalDialog, {0}),
    });
    const StoryTools::Reach reach = StoryTools::ReachOfStory(story);
    EXPECT_EQ(reach.nodes, (std::set<std::int32_t>{10000100, 10000200, 10000300, 10000400, 10000500,
                                                   10000600, 10000700, 20000100, 20000200}));
    EXPECT_EQ(reach.answers,
              (std::set<std::pair<std::int32_t, int>>{
                  {10000200, 1}, {10000200, 2}, {10000200, 3}, {20000100, 1}, {20000100, 2}}));
    // The ending of the node nothing reaches is not counted.
    EXPECT_EQ(reach.endings, (std::set<std::int32_t>{5001, 6001, 7001}));
}

// Play also enters a chapter where it resumes after an ending, a dream or a death: a node only
// a reset leads to is reachable when some Show names its End record, and not otherwise.
TEST(Reachable, EntersAChapterAtTheResetNodeOfAShownEnd) {
    using T = Tag::NodeType;
    const auto story = StoryOf({
        Shows(Node(10000100, T::SystemMessage, {0}), Tag::Parameter::Death, "5001"),
        Node(10000500, T::NormalDialog, {10000600}),
        Shows(Node(10000600, T::SystemMessage, {0}), Tag::Parameter::Dream, "7001"),
        Node(10000900, T::NormalDialog, {0}),
        Node(20000100, T::NormalDialog, {20000300}),
        Node(20000300, T::NormalDialog, {0}),
    });
    // 5009 resumes at 10000900, but nothing shows it; 7001 resumes in chapter 2, past its
    // first node (which is reachable anyway).
    const StoryTools::Resets resets = {{5001, 10000500}, {5009, 10000900}, {7001, 20000300}};
    const StoryTools::Reach reach = StoryTools::ReachOfStory(story, resets);
    EXPECT_EQ(reach.nodes,
              (std::set<std::int32_t>{10000100, 10000500, 10000600, 20000100, 20000300}));
    EXPECT_EQ(reach.endings, (std::set<std::int32_t>{5001, 7001}));
    // Without the reset nodes, what only the death's retry leads to is out of reach.
    EXPECT_EQ(StoryTools::ReachOfStory(story).nodes,
              (std::set<std::int32_t>{10000100, 20000100, 20000300}));
}

TEST(Reachable, AChapterWithoutItsFirstNodeReachesNothing) {
    const auto story = StoryOf({ChatNode(10000200, {10000300}), ChatNode(10000300, {0})});
    const StoryTools::Reach reach = StoryTools::ReachOfStory(story);
    EXPECT_TRUE(reach.nodes.empty());
    // Given its own root, the same analysis follows from there (the lint's checkpoints).
    EXPECT_EQ(StoryTools::ReachableNodes({10000200, 20000100}, 1, StoryTools::FinderOf(story)),
              (std::set<std::int32_t>{10000200, 10000300}));
}

}  // namespace
