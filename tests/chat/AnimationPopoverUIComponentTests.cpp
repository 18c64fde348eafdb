/*
 * Drives the animation pop-over through a scene in steps of simulated time and reads the outcome
 * from the story's current node, the clip slot and the log. Activate starts a clip load, the
 * pop-over opens once the load completes, and the clip's end mark moves the story on and empties
 * the slot. Further tests cover the ways that path can break: no end mark, a clip that loops, a
 * failed load and a dropped routine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PopoverTestScene.h"
#include "chat/sound/AnimationUtility.h"

using namespace ChatCellTests;
using Corvane::Utility::DataManager;

namespace {

constexpr std::int32_t AnimationNode = 10001000;
// The node after the animation waits long, so that a second advance would show: it would
// leave this node for the one after while the first still waits.
constexpr std::int32_t NextNode = 10001100;
constexpr std::int32_t NodeAfterNext = 10001200;

class AnimationPopoverTest : public ::testing::Test {
protected:
    AnimationPopoverTest() {
        // The clip's name goes in as the node's text. Numbers follow the list, so LanternGlow is
        // 10001001 and no_such_clip 10001004, and all four lead to NextNode.
        for (const char* clip : {"LanternGlow", "NoEndMark", "LoopsForEver", "no_such_clip"}) {
            const std::int32_t num = AnimationNode + 1 + static_cast<std::int32_t>(clips.size());
            clips.push_back(num);
            CellTestScene::AddNode(num, Animation, clip, 1);
            ::Table::ChatData[num].nextIndices = {NextNode};
        }
        CellTestScene::AddNode(NextNode, NormalDialog, "You came.", 1);
        ::Table::ChatData[NextNode].nextIndices = {NodeAfterNext};
        ::Table::ChatData[NextNode].delay = 100;
        CellTestScene::AddNode(NodeAfterNext, Blank, "", 1);
    }

    // Opens the pop-over on a node as the chat view's presentation does.
    void Present(std::int32_t node, bool snap = true) {
        DataManager::Id = node;
        animation.Activate(node, snap);
    }
    // Uses the override controller without a null check, so the animator must have been prepared
    // already.
    Platform::AnimationClipPtr Slot() const {
        return Corvane::Utility::AnimationUtility::OverrideOf(*animation.animator)
            ->Override("AnimationClip");
    }

    PopoverTestScene scene;
    // Bound through scene, so scene must stay declared above it.
    Corvane::UI::AnimationPopoverUIComponent& animation = *scene.animation;
    std::vector<std::int32_t> clips;  // LanternGlow, NoEndMark, LoopsForEver, no_such_clip
};

}  // namespace

TEST_F(AnimationPopoverTest, OpensOnceItsClipHasLoadedAndGoesOnAtTheEndMark) {
    Present(clips[0]);
    EXPECT_FALSE(animation.IsOpen()) << "the clip loads first";
    scene.driver.RunFrames(1);
    EXPECT_TRUE(animation.IsOpen());
    ASSERT_NE(Slot(), nullptr);
    scene.driver.RunFor(0.4);
    EXPECT_TRUE(animation.animator->IsPlaying());
    EXPECT_EQ(animation.contentImage->Sprite(), animation.animator->CurrentSprite());
    EXPECT_EQ(DataManager::Id, clips[0]);

    scene.driver.RunFor(0.45);  // past the end mark at 0.75 s
    EXPECT_EQ(DataManager::Id, NextNode) << "the end mark starts the advance";
    EXPECT_EQ(Slot(), nullptr) << "and lets the clip go";
    EXPECT_FALSE(animation.IsOpen()) << "the next node, a message, closes it before its wait";
    scene.driver.RunFor(2.0);
    EXPECT_EQ(DataManager::Id, NextNode) << "one advance per opening";
    // Those words belong to the warning for a clip without its mark, so their absence shows that
    // the fallback on the clip's length did not fire as well.
    EXPECT_FALSE(scene.Logged("end mark"));
}

TEST_F(AnimationPopoverTest, AClipWithoutItsEndMarkGoesOnOnceItsLengthHasPassed) {
    Present(clips[1]);
    scene.driver.RunFor(0.6);
    EXPECT_EQ(DataManager::Id, clips[1]) << "not before the clip's length";
    // This makes 1.0 s in all, now past the clip's length.
    scene.driver.RunFor(0.4);
    EXPECT_EQ(DataManager::Id, NextNode);
    EXPECT_TRUE(scene.Logged("animation clip 'NoEndMark' ended without its end mark"));
    EXPECT_EQ(Slot(), nullptr);

    animation.OnAnimationEnd();  // a mark that comes late must not advance again
    scene.driver.RunFrames(2);
    EXPECT_EQ(DataManager::Id, NextNode);
}

// Looping playback reaches no end of its own, so the length of one pass has to move the story on.
TEST_F(AnimationPopoverTest, ALoopingClipWithoutEndGoesOnAfterOnePass) {
    Present(clips[2]);
    scene.driver.RunFor(1.0);
    EXPECT_EQ(DataManager::Id, NextNode);
    EXPECT_TRUE(scene.Logged("'LoopsForEver' ended without its end mark"));
}

TEST_F(AnimationPopoverTest, AClipThatDoesNotLoadGoesOnAtOnce) {
    Present(clips[3]);
    scene.driver.RunFrames(1);
    EXPECT_EQ(DataManager::Id, NextNode);
    EXPECT_TRUE(scene.Logged("animation clip 'no_such_clip' did not load; the story goes on"));
}

TEST_F(AnimationPopoverTest, ALoadDroppedWithTheChatsRoutinesOpensNothingLater) {
    Present(clips[0]);
    // Stopping the routine also drops what would follow the load: neither the opening nor the
    // advance happens, and Id stays on the animation's node.
    scene.chat->Runner().StopAll();  // a checkpoint restart
    scene.driver.RunFor(1.0);
    EXPECT_FALSE(animation.IsOpen());
    EXPECT_EQ(DataManager::Id, clips[0]);
}

TEST_F(AnimationPopoverTest, TheSnapFlagOnceSetStaysUntilItCloses) {
    // These messages have no measured heights yet, so closing has to measure them all as well as
    // scroll to the end.
    scene.AppendUnmeasuredMessages(30);
    Present(clips[0], false);  // reached while the reader was scrolled up
    EXPECT_FALSE(animation.snapToBottomOnInactive);
    Present(clips[0], true);   // a second animation, reached at the bottom
    Present(clips[0], false);  // and a third, scrolled up again
    // The calls passed false, true, false and the flag is still true: a later false does not clear
    // what an earlier call set.
    EXPECT_TRUE(animation.snapToBottomOnInactive);
    scene.driver.RunFrames(1);
    scene.list->SetScrollPosition(0);
    animation.Inactivate();
    EXPECT_FALSE(animation.IsOpen());
    EXPECT_EQ(animation.contentImage->Sprite(), nullptr);
    EXPECT_TRUE(scene.AllMeasured());
    EXPECT_TRUE(scene.AtTheEnd());
    EXPECT_FALSE(animation.snapToBottomOnInactive);
}

TEST_F(AnimationPopoverTest, ItsSoundMarksPlayThroughTheSoundPlayer) {
    Present(clips[0]);
    scene.driver.RunFor(0.5);  // LanternGlow chimes at its third frame
    EXPECT_EQ(scene.sound.effectSoundAudioSource.ClipName(), "Sounds/LanternChime");
}
