// Tweens of a target freed while they run: whatever frees a target kills its tweens in every
// manager, so that no setter writes into freed memory (ASan reports one that does).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/TweenManager.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

// A target that frees itself the way a UI node does: it kills its tweens as it goes. Its
// writes land in a log that outlives it, so a setter that ran late would show there too.
struct Freed {
    explicit Freed(std::vector<float>& log) : writes(log) {}
    ~Freed() { TweenManager::KillTargetEverywhere(this); }
    float Get() const { return value; }
    void Set(float v) {
        value = v;
        writes.push_back(v);
    }
    float value = 0;
    std::vector<float>& writes;
};

class KillEverywhereTest : public TweenTest {
protected:
    Tween Slide(TweenManager& manager, Freed* target) {
        return manager.To(target, &Freed::Get, &Freed::Set, 1.0f, 1).SetEase(Ease::Linear);
    }
    std::vector<float> log;
};

TEST_F(KillEverywhereTest, AFreedTargetsTweenNeverRunsItsSetterAgain) {
    auto target = std::make_unique<Freed>(log);
    Property other;
    Tween slide = Slide(tweens, target.get()).OnComplete([&] { events.push_back("complete"); });
    Tween kept = FloatTween(other, 1, 1);
    frames.RunFrames(3);
    const std::size_t before = log.size();
    ASSERT_GT(before, 0u);

    target.reset();
    frames.RunFrames(120);
    EXPECT_EQ(log.size(), before);
    EXPECT_FALSE(slide.IsRunning());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(other.value, 1);  // the tweens of other targets go on
}

TEST_F(KillEverywhereTest, ATargetFreedBeforeItsTweenFirstMovesIsNeverWritten) {
    auto target = std::make_unique<Freed>(log);
    Slide(tweens, target.get()).SetDelay(0.5);
    target.reset();
    frames.RunFrames(120);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(KillEverywhereTest, ATargetFreedByAnEarlierTweenInTheSameFrameIsNotWritten) {
    auto target = std::make_unique<Freed>(log);
    Property trigger;
    FloatTween(trigger, 1, 0.1).OnComplete([&] { target.reset(); });
    Slide(tweens, target.get());
    frames.RunFrames(120);
    ASSERT_EQ(target, nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_LT(log.back(), 1.0f);  // stopped where it was, never completed
}

TEST_F(KillEverywhereTest, ASequenceHoldingATweenOfTheTargetEndsWithIt) {
    auto target = std::make_unique<Freed>(log);
    Property after;
    Sequence sequence = tweens.MakeSequence()
                            .Append(Slide(tweens, target.get()))
                            .Append(FloatTween(after, 1, 0.5))
                            .OnComplete([&] { events.push_back("sequence complete"); });
    frames.RunFrames(3);
    target.reset();
    frames.RunFrames(200);
    EXPECT_FALSE(sequence.IsRunning());
    EXPECT_TRUE(after.writes.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(KillEverywhereTest, EveryManagerLosesTheTargetsTweensAndKeepsTheOthers) {
    ManualFrames otherScene;
    TweenManager second{frames.loop};
    TweenManager third{otherScene.loop};
    auto target = std::make_unique<Freed>(log);
    Property kept2, kept3;
    Slide(tweens, target.get());
    Slide(second, target.get());
    Slide(third, target.get());
    second.To(&kept2, &Property::Get, &Property::Set, 1.0f, 1);
    third.To(&kept3, &Property::Get, &Property::Set, 1.0f, 1);
    frames.RunFrames(3);
    otherScene.RunFrames(3);
    const std::size_t before = log.size();

    Freed* const key = target.get();
    target.reset();
    for (TweenManager* manager : {&tweens, &second, &third}) EXPECT_FALSE(manager->IsTweening(key));
    frames.RunFrames(120);
    otherScene.RunFrames(120);
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(kept2.value, 1);
    EXPECT_EQ(kept3.value, 1);
}

TEST_F(KillEverywhereTest, AManagerThatWentAwayIsNotAsked) {
    auto target = std::make_unique<Freed>(log);
    std::optional<TweenManager> gone;
    gone.emplace(frames.loop);
    Slide(*gone, target.get());
    Slide(tweens, target.get());
    frames.RunFrames(3);
    gone.reset();
    const std::size_t before = log.size();

    Freed* const key = target.get();
    target.reset();                        // ASan reports a dead manager being asked
    EXPECT_FALSE(tweens.IsTweening(key));  // the one still there was asked
    frames.RunFrames(120);
    EXPECT_EQ(log.size(), before);
}

// Freeing an ended tween frees its callbacks; one that owned a target frees it, and that
// target's tweens in the same manager die while the manager is still tidying its list.
TEST_F(KillEverywhereTest, ATargetFreedWithAnEndedTweensCallbackKillsItsOwnTweensSafely) {
    auto owned = std::make_shared<Freed>(log);
    Freed* const ownedKey = owned.get();
    Property carrier;
    FloatTween(carrier, 1, 0.1).OnComplete([owned] { owned->Set(-1); });
    owned.reset();  // the callback holds the only reference now
    Slide(tweens, ownedKey);
    std::vector<Property> crowd(8);
    for (Property& p : crowd) FloatTween(p, 1, 1);

    ASSERT_TRUE(frames.RunUntil([&] { return carrier.value == 1; }, 1));
    frames.RunFrames(1);  // the carrier was freed at the end of the frame it ended in
    EXPECT_FALSE(tweens.IsTweening(ownedKey));
    const std::size_t after = log.size();
    EXPECT_NE(std::find(log.begin(), log.end(), -1.0f), log.end());
    frames.RunFrames(120);
    EXPECT_EQ(log.size(), after);
    for (const Property& p : crowd) EXPECT_EQ(p.value, 1);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace Platform::Testing
