/*
 * Tests the helpers that put a clip into an animation player. The player's controller is first
 * wrapped in an override controller; LoadClip then fills the wrapper's "AnimationClip" slot from a
 * routine and calls back, a trigger plays the loaded clip, and UnloadClip empties the slot.
 * Loading before the wrapping makes the routine fail.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CellTestScene.h"
#include "chat/sound/AnimationUtility.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/routine/RoutineRunner.h"

using namespace ChatCellTests;
using Corvane::Utility::AnimationUtility;
using Platform::AnimationPlayer;
using Platform::AnimatorOverrideController;

namespace {

class AnimationUtilityTest : public ::testing::Test {
protected:
    // Declared first because the player and the runner below are built on its loop; they are then
    // also destroyed before it.
    CellTestScene scene;
    AnimationPlayer animator{scene.Scene().Loop()};
    Platform::RoutineRunner runner{scene.Scene().Loop()};
    int loads = 0;

    // Null stands both for a player without an override controller and for an empty slot.
    Platform::AnimationClipPtr Slot() const {
        auto controller = AnimationUtility::OverrideOf(animator);
        return controller ? controller->Override("AnimationClip") : nullptr;
    }
    Platform::RoutineHandle Load(const std::string& clip) {
        return AnimationUtility::LoadClip(animator, runner, clip, [this] { ++loads; });
    }
};

}  // namespace

TEST_F(AnimationUtilityTest, PreparingWrapsThePlayersControllerOnceHoweverOften) {
    const auto standard = animator.Controller();
    auto first = AnimationUtility::GetAnimatorOverrideController(animator);
    EXPECT_EQ(animator.Controller(), first);
    EXPECT_EQ(first->Base(), standard);
    auto second = AnimationUtility::GetAnimatorOverrideController(animator);
    EXPECT_EQ(animator.Controller(), second);
    EXPECT_EQ(second->Base(), standard) << "a new wrapper around the base, not around the old one";
}

TEST_F(AnimationUtilityTest, AClipLoadsIntoTheSlotAndUnloadingReleasesIt) {
    AnimationUtility::GetAnimatorOverrideController(animator);
    auto routine = Load("LanternGlow");
    EXPECT_EQ(loads, 0) << "the load completes on a later frame";
    scene.driver.RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(loads, 1);
    ASSERT_NE(Slot(), nullptr);
    EXPECT_EQ(Slot()->Name(), "Animations/LanternGlow");

    // A weak pointer keeps nothing alive, so its expiry after the unload shows that no other
    // owner, such as a cache, still holds the clip.
    std::weak_ptr<const Platform::AnimationClip> clip = Slot();
    AnimationUtility::UnloadClip(animator);
    EXPECT_EQ(Slot(), nullptr);
    EXPECT_TRUE(clip.expired());
}

// The callback says that the load is over, not that it worked; the slot tells which.
TEST_F(AnimationUtilityTest, AMissingClipLeavesTheSlotEmptyAndStillCallsBack) {
    AnimationUtility::GetAnimatorOverrideController(animator);
    Load("no_such_clip");
    scene.driver.RunFrames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Slot(), nullptr);
}

TEST_F(AnimationUtilityTest, LoadingIntoAnUnpreparedPlayerFailsWithoutCallingBack) {
    auto routine = Load("LanternGlow");
    scene.driver.RunFrames(2);
    EXPECT_TRUE(routine.Failed());
    EXPECT_EQ(loads, 0);
}

TEST_F(AnimationUtilityTest, ALoadedClipPlaysOnTheTrigger) {
    AnimationUtility::GetAnimatorOverrideController(animator);
    Load("LanternGlow");
    scene.driver.RunFrames(2);
    animator.SetTrigger("PlayAnimation");
    scene.driver.RunFrames(2);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_NE(animator.CurrentSprite(), nullptr);
}
