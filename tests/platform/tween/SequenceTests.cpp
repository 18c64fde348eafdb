/*
 * Checks where a sequence places tweens, intervals, callbacks and other sequences on its time
 * line, and how it plays, loops, completes and dies. The tests build sequences from the fixture's
 * manager, step a manual clock of 16667 us a frame, and compare property values, write logs and
 * the shared event list. Frame counts are picked to stop just short of a boundary or a few
 * microseconds past it, so the time carried over into the next step shows up as a small, exact
 * value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenTest {
protected:
    // Name is captured by value because the callbacks run long after this call returns; the
    // property is only referenced and has to outlive the tween.
    Tween Logged(Property& p, const std::string& name, float end, double seconds) {
        return FloatTween(p, end, seconds)
            .OnStart([this, name] { events.push_back(name + " start"); })
            .OnComplete([this, name] { events.push_back(name + " complete"); });
    }
};

TEST_F(SequenceTest, AChainedStepLosesNoTime) {
    Property a, b;
    Micros endedAt = -1;
    int completions = 0;
    tweens.MakeSequence()
        .Append(FloatTween(a, 1, 0.25))
        .Append(FloatTween(b, 1, 0.25))
        .OnComplete([&] {
            ++completions;
            endedAt = frames.loop.Time();
        });
    // 14 frames are 233338 us, short of the 250000 us that a takes.
    frames.RunFrames(14);
    EXPECT_LT(a.value, 1);
    EXPECT_TRUE(b.writes.empty());
    frames.RunFrames(1);  // 250005 us: a ends, b starts with the 5 us left over
    EXPECT_EQ(a.value, 1);
    EXPECT_NEAR(b.value, 5.0 / 250000, 1e-7);
    frames.RunFrames(14);
    EXPECT_EQ(completions, 0);
    frames.RunFrames(1);  // frame 30
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(b.value, 1);
    // The end falls in the first frame at or past 0.5 s (30 frames are 500010 us). Had b waited
    // for the next frame to start from zero, it would have ended a frame later.
    EXPECT_GE(endedAt, 500000);
    EXPECT_LT(endedAt, 500000 + FrameMicros);
}

TEST_F(SequenceTest, AppendPlacesAfterEverythingAndJoinWithTheLastPlaced) {
    Property a, b, c;
    Sequence s = tweens.MakeSequence()
                     .Append(FloatTween(a, 1, 0.5))
                     .Join(FloatTween(b, 1, 0.5).SetDelay(0.25))
                     .Append(FloatTween(c, 1, 0.1));
    // Join puts b at the start of a, so with its delay b spans 0.25 to 0.75 s. Append goes after
    // the latest end, not after a, which puts c at 0.75 to 0.85 s.
    EXPECT_DOUBLE_EQ(s.Duration(), 0.85);
    frames.RunFrames(1);
    EXPECT_FALSE(a.writes.empty());  // a and b start together; b waits out its delay
    EXPECT_TRUE(b.writes.empty());
    frames.RunFrames(14);  // 250005 us
    EXPECT_NEAR(b.value, 5.0 / 500000, 1e-7);
    frames.RunFrames(30);  // 750015 us: b has ended, c is 15 us in
    EXPECT_EQ(b.value, 1);
    EXPECT_NEAR(c.value, 15.0 / 100000, 1e-6);
}

TEST_F(SequenceTest, InsertPlacesAtATimeWithoutMovingWhatFollows) {
    Property a, b, c;
    Sequence s = tweens.MakeSequence()
                     .Append(FloatTween(a, 1, 1.0))
                     .Insert(0.4, FloatTween(b, 1, 0.2))
                     .Append(FloatTween(c, 1, 0.1));
    // The insert at 0.4 s leaves the end of the line at 1.0 s, where c is appended. A c placed
    // behind b would have started at 0.6 s, which the check after 36 frames rules out.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.1);
    frames.RunFrames(23);  // 0.38 s
    EXPECT_TRUE(b.writes.empty());
    frames.RunFrames(13);  // 0.600012 s
    EXPECT_EQ(b.value, 1);
    EXPECT_LT(a.value, 1);
    EXPECT_TRUE(c.writes.empty());
}

TEST_F(SequenceTest, IntervalsDelayAndLengthen) {
    Property a;
    int completions = 0;
    // PrependInterval shifts what is already placed: a moves from 0 to 0.3 s to 0.2 to 0.5 s. The
    // appended half second then brings the line to 1.0 s, where the callback sits without adding
    // length.
    Sequence s = tweens.MakeSequence()
                     .Append(FloatTween(a, 1, 0.3))
                     .PrependInterval(0.2)
                     .AppendInterval(0.5)
                     .AppendCallback([&] { events.push_back("callback"); })
                     .OnComplete([&] { ++completions; });
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
    frames.RunFrames(11);  // 0.18 s
    EXPECT_TRUE(a.writes.empty());
    frames.RunFrames(1);  // 0.200004 s
    EXPECT_NEAR(a.value, 4.0 / 300000, 1e-7);
    frames.RunFrames(18);  // 0.50001 s
    EXPECT_EQ(a.value, 1);
    frames.RunFrames(29);  // 0.98 s
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(completions, 0);
    frames.RunFrames(1);
    EXPECT_THAT(events, ElementsAre("callback"));
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CallbacksRunInTimeLineOrder) {
    Property a, b;
    tweens.MakeSequence()
        .Append(Logged(a, "a", 1, 0.1))
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Logged(b, "b", 1, 0.1))
        .OnStart([&] { events.push_back("sequence start"); })
        .OnComplete([&] { events.push_back("sequence complete"); });
    // Six frames are 100002 us, so a ends, the callback runs and b starts within one frame, in
    // time-line order. The sequence's own start comes before that of its first child although it
    // was set last.
    frames.RunFrames(6);
    EXPECT_THAT(events,
                ElementsAre("sequence start", "a start", "a complete", "callback", "b start"));
    frames.RunFrames(6);
    EXPECT_THAT(events, ElementsAre("sequence start", "a start", "a complete", "callback",
                                    "b start", "b complete", "sequence complete"));
}

TEST_F(SequenceTest, TheSequenceStartRunsBeforeItsFirstTweenReadsItsStartValue) {
    Property panel;
    // The end value 0 is also the panel's value now. If the tween read its start before OnStart
    // ran, it would go from 0 to 0 and the jump to 100 would never slide in.
    tweens.MakeSequence().Append(FloatTween(panel, 0, 1.0)).OnStart([&] {
        panel.Set(100);
    });  // slides in from off-screen
    frames.RunFrames(1);
    EXPECT_NEAR(panel.value, 100 * (1 - 0.016667), 1e-4);
}

// The monologue pulse: a panel and its thumbnail swell and settle, the thumbnail a quarter
// second behind, for ever.
TEST_F(SequenceTest, AnEndlessPulseRestartsFromItsStartValues) {
    Property panel, thumb;
    // A value no pass should show: a tween that read its start before OnStart set 1 would be near
    // 4.025 half-way up instead of 1.025.
    panel.value = thumb.value = 7;
    auto scale = [&](Property& p, float to) {
        return tweens.To(&p, &Property::Get, &Property::Set, to, 0.5).SetEase(Ease::InOutCubic);
    };
    Sequence s = tweens.MakeSequence()
                     .Append(scale(panel, 1.05f))
                     .Join(scale(thumb, 1.05f).SetDelay(0.25))
                     .Append(scale(panel, 1))
                     .Join(scale(thumb, 1).SetDelay(0.25))
                     .SetLoops(-1)
                     .OnStart([&] { panel.value = thumb.value = 1; });
    // Panel up 0 to 0.5 s, thumbnail up 0.25 to 0.75, panel down 0.75 to 1.25, thumbnail down 1.0
    // to 1.5. The second Append waits for the thumbnail, the later of the two to finish.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.5);
    frames.RunFrames(15);  // 0.25 s into the first pass
    const float firstPanel = panel.value;
    EXPECT_NEAR(firstPanel, 1.025, 1e-4);
    frames.RunFrames(15);  // 0.5 s: the panel at the top, the thumbnail half-way up
    EXPECT_EQ(panel.value, 1.05f);
    EXPECT_NEAR(thumb.value, 1.025, 1e-4);
    // 105 frames are 1750035 us; less one pass of 1.5 s that leaves 250035 us, the same point as
    // the first check, with the thumbnail only 35 us into its swell.
    frames.RunFrames(75);  // 0.25 s into the second pass
    EXPECT_NEAR(panel.value, firstPanel, 1e-4);
    EXPECT_NEAR(thumb.value, 1, 1e-4);
    EXPECT_TRUE(s.IsRunning());
    // Some ten more passes, enough for values to drift out of the range if a pass started from
    // where the last one stopped.
    frames.RunFrames(900);
    EXPECT_TRUE(s.IsRunning());
    EXPECT_GE(panel.value, 1);
    EXPECT_LE(panel.value, 1.05f);
}

TEST_F(SequenceTest, TheSequenceEaseBendsTheWholeTimeLine) {
    Property a, b;
    tweens.MakeSequence()
        .Append(FloatTween(a, 1, 0.5))
        .Append(FloatTween(b, 1, 0.5))
        .SetEase(Ease::OutCubic);
    // OutCubic at half is 1 - 0.5^3 = 0.875, so the line stands at 0.875 s: a is over and b is
    // 0.375 s into its 0.5 s, which is 0.75.
    frames.RunFrames(30);  // half the time, 0.875 of the way
    EXPECT_EQ(a.value, 1);
    EXPECT_NEAR(b.value, 0.75, 1e-3);
}

TEST_F(SequenceTest, AYoyoSequencePlaysItsChildrenBackwards) {
    Property a, b;
    int completions = 0;
    tweens.MakeSequence()
        .Append(FloatTween(a, 1, 0.25))
        .Append(FloatTween(b, 1, 0.25))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // On the way back the line stands at 500000 - 250015 = 249985 us. That is before b begins, so
    // b is back on its start value exactly, and a is 15 us short of its end.
    frames.RunFrames(45);  // 0.750015 s: the way back is 250015 us in
    EXPECT_EQ(b.value, 0);
    EXPECT_NEAR(a.value, 1 - 15.0 / 250000, 1e-6);
    frames.RunFrames(15);
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CompletingASequenceEndsEveryChildOnce) {
    Property a, b;
    Sequence s = tweens.MakeSequence()
                     .Append(Logged(a, "a", 1, 0.5))
                     .AppendCallback([&] { events.push_back("callback"); })
                     .Append(Logged(b, "b", 1, 0.5))
                     .OnComplete([&] { events.push_back("sequence complete"); });
    frames.RunFrames(3);
    // Only a has started by now. Completing has to walk the rest of the line in order, so that the
    // callback and b's start and end still run, and each just once.
    s.Complete();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 1);
    frames.RunFrames(60);
    // Completing again after the end must add nothing to the list.
    s.Complete();
    EXPECT_THAT(events, ElementsAre("a start", "a complete", "callback", "b start", "b complete",
                                    "sequence complete"));
}

TEST_F(SequenceTest, CompletingAnEndlessSequenceStopsOnTheEndValues) {
    Property a, b;
    Sequence s = tweens.MakeSequence()
                     .Append(FloatTween(a, 1, 0.3))
                     .Append(FloatTween(b, 1, 0.3))
                     .SetLoops(-1, LoopType::Yoyo);
    // 50 frames are 833350 us, 233350 us into the second pass. Completing goes to the forward end
    // of the line, not to the start this backwards pass is heading for.
    frames.RunFrames(50);  // on a backwards pass
    s.Complete();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 1);
    EXPECT_FALSE(s.IsRunning());
}

TEST_F(SequenceTest, ASequenceInsideASequenceKeepsItsPlace) {
    Property a, b, c;
    Sequence inner =
        tweens.MakeSequence().Append(FloatTween(b, 1, 0.2)).Append(Logged(c, "c", 1, 0.2));
    Sequence outer = tweens.MakeSequence().Append(FloatTween(a, 1, 0.1)).Append(inner);
    // Inner lasts 0.4 s and begins at 0.1 s of outer, so c starts at 0.1 + 0.2 = 0.3 s of outer
    // time.
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.5);
    frames.RunFrames(17);  // 0.283 s
    EXPECT_TRUE(events.empty());
    frames.RunFrames(1);  // 0.300006 s
    EXPECT_THAT(events, ElementsAre("c start"));
    EXPECT_TRUE(inner.IsRunning());
    inner.Kill();  // driven by the outer sequence: ignored
    frames.RunFrames(12);
    EXPECT_EQ(c.value, 1);
    EXPECT_FALSE(inner.IsRunning());
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(SequenceTest, WhatHasStartedOrIsPlacedCannotBePlacedAgain) {
    LogCapture log;
    Property a, b, c, d;
    Tween placed = FloatTween(a, 1, 0.2);
    Sequence first = tweens.MakeSequence().Append(placed);
    // The first two of five refusals: placed already belongs to first, and next first is appended
    // to itself. Each refusal logs a warning and leaves the length alone, so second holds only b.
    Sequence second = tweens.MakeSequence().Append(placed).Append(FloatTween(b, 1, 0.2));
    first.Append(first);
    Sequence outer = tweens.MakeSequence().Append(first);
    // Refused as well: outer holds first, so this would close a circle.
    first.Append(outer);
    Tween early = FloatTween(c, 1, 0.2);
    frames.RunFrames(1);
    // Both appends are refused: early has run a frame, and so has second itself, which is why even
    // the brand-new d stays outside and plays alone.
    second.Append(early).Append(FloatTween(d, 1, 0.2));
    EXPECT_DOUBLE_EQ(first.Duration(), 0.2);
    EXPECT_DOUBLE_EQ(second.Duration(), 0.2);
    EXPECT_EQ(log.Warnings().size(), 5u);
    frames.RunFrames(20);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(c.value, 1);  // stayed a tween of its own
    EXPECT_EQ(d.value, 1);  // likewise
}

TEST_F(SequenceTest, ACallbackKillingItsSequenceStopsTheRest) {
    Property a, b;
    Sequence s;
    // The callback refers to the variable s, which gets its handle when the whole chain is built;
    // it is read only when the callback runs, at 0.1 s.
    s = tweens.MakeSequence()
            .Append(FloatTween(a, 1, 0.1))
            .AppendCallback([&] { s.Kill(); })
            .Append(Logged(b, "b", 1, 0.1));
    frames.RunFrames(20);
    EXPECT_EQ(a.value, 1);
    // Frame 6 reaches 100002 us, 2 us into b, so without the kill b would have been written in
    // that very frame.
    EXPECT_TRUE(b.writes.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsRunning());
}

}  // namespace
}  // namespace Platform::Testing
