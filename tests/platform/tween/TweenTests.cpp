/*
 * Checks single tweens from creation to end: timing, easing, delays, loops, rotation, pausing,
 * killing, completing, and callbacks that kill, create or throw. The tests make tweens through the
 * fixture's manager, advance its manual clock by whole frames of 16667 us, then look at the
 * property, its log of writes and the callbacks that ran. Lengths given as After(60) make 30
 * frames exactly half; round lengths such as 1.0 s end a few microseconds into a frame. Handles
 * are also used after their tween, or its manager, is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Color.h"
#include "support/LogCapture.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

TEST_F(TweenTest, EndsOnTheFirstFrameThatReachesItsLengthAndCompletesOnce) {
    Property p;
    int completions = 0;
    Tween t = FloatTween(p, 10, 1.0).OnComplete([&] { ++completions; });
    frames.RunFrames(30);
    EXPECT_NEAR(p.value, 10 * After(30), 1e-4);
    frames.RunFrames(29);  // 0.98 s
    EXPECT_TRUE(t.IsRunning());
    EXPECT_EQ(completions, 0);
    frames.RunFrames(1);  // 1.00002 s
    EXPECT_EQ(p.value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsRunning());
    // A steady write count shows that the setter is left alone after the end; the value alone
    // would not tell, as a repeated write of 10 looks the same.
    const auto writes = p.writes.size();
    frames.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.writes.size(), writes);
}

// Shaped like a UI node: a by-value getter and setter of a 2D vector.
class Panel {
public:
    Point AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(Point p) { _position = p; }

private:
    Point _position{0, 960};
};

TEST_F(TweenTest, ANodesAnchoredPositionSlidesWithAnEaseAndCallsBackAtTheEnd) {
    Panel panel;
    int done = 0;
    tweens.To(&panel, &Panel::AnchoredPosition, &Panel::SetAnchoredPosition, {0, 0}, 0.85)
        .SetEase(Ease::OutExpo)
        .OnComplete([&] { ++done; });
    EXPECT_TRUE(tweens.IsTweening(&panel));  // the object is the target
    frames.RunFrames(25);
    // OutExpo leaves 2^(-10t) of the way to go. 25 frames are 416675 us, so t is about 0.49 and
    // some 32 of the 960 units remain.
    EXPECT_NEAR(panel.AnchoredPosition().y, 960 * std::exp2(-10 * After(25) / 0.85), 1e-2);
    frames.RunFrames(25);  // 0.83 s
    EXPECT_GT(panel.AnchoredPosition().y, 0);
    EXPECT_EQ(done, 0);
    // Frame 51 is at 850017 us, the first past 0.85 s; frame 50 was at 833350 us.
    frames.RunFrames(1);
    EXPECT_EQ(panel.AnchoredPosition().y, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ATweenWithoutAnEaseUsesTheDefault) {
    Property p;
    tweens.To(&p, &Property::Get, &Property::Set, 1, After(60));
    frames.RunFrames(30);
    // This check follows whatever Ease::Default is; the next one pins the half-way value at 0.75,
    // so a changed default is noticed.
    EXPECT_NEAR(p.value, EaseValue(Ease::Default, 0.5f), 1e-6);
    EXPECT_NEAR(p.value, 0.75f, 1e-6);
}

TEST_F(TweenTest, TweensVectorsAndFloatColoursOfAnyTypeAndThePlatformsColor) {
    Point point;
    Rgba rgba{0, 0, 0, 1};
    Color color{0, 0, 0, 1};
    // 30 frames are exactly half of this length.
    const double length = After(60);
    // With accessors given as lambdas, the address passed first serves as the target, and the
    // tweened type comes from the values. Point and Rgba are the tests' own structs, Color the
    // platform's.
    tweens
        .To(
            &point, [&] { return point; }, [&](const Point& v) { point = v; }, Point{10, -20},
            length)
        .SetEase(Ease::Linear);
    tweens
        .To(
            &rgba, [&] { return rgba; }, [&](const Rgba& v) { rgba = v; }, Rgba{1, 0.5f, 0, 0},
            length)
        .SetEase(Ease::Linear);
    tweens
        .To(
            &color, [&] { return color; }, [&](const Color& v) { color = v; }, Color{1, 0.4f, 0, 0},
            length)
        .SetEase(Ease::Linear);
    frames.RunFrames(30);
    EXPECT_FLOAT_EQ(point.x, 5);
    EXPECT_FLOAT_EQ(point.y, -10);
    EXPECT_FLOAT_EQ(rgba.r, 0.5f);
    EXPECT_FLOAT_EQ(rgba.g, 0.25f);
    // Alpha runs downwards, from 1 to 0, so each channel is seen to move from its own start.
    EXPECT_FLOAT_EQ(rgba.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.g, 0.2f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    frames.RunFrames(30);
    // Exact equality: the last write must be the end value itself, not an interpolation that comes
    // close to it.
    EXPECT_EQ(color, (Color{1, 0.4f, 0, 0}));
}

TEST_F(TweenTest, ADelayedTweenStartsLateAndReadsItsStartValueThen) {
    Property p;
    int starts = 0;
    FloatTween(p, 10, 0.5).SetDelay(0.5).OnStart([&] { ++starts; });
    frames.RunFrames(15);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(p.writes.empty());
    // Assigned directly, not through Set, so it does not count as a write by the tween.
    p.value = 4;           // changed by someone else while the tween waits
    frames.RunFrames(15);  // 0.50001 s: 10 us into the tween
    EXPECT_EQ(starts, 1);
    // 4 + 6 * 0.00002 = 4.00012. A start value read when the tween was made would give 0.0002
    // instead.
    EXPECT_NEAR(p.value, 4 + 6 * (10.0 / 500000), 1e-5);
    frames.RunFrames(30);
    EXPECT_EQ(p.value, 10);
    EXPECT_EQ(starts, 1);
}

// One row of the loop table: value is expected after the given frames, and running also decides
// whether a completion is due. Loops of -1 mean endless. 18 frames are 300006 us, just past three
// passes; 600 frames are 10000200 us, 100 whole passes and 200 us, hence 0.002. As 100 is even,
// the yoyo is on a forward pass there and shares that value.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float value;
    bool running;
};

// A 0.1 s tween from 0 to 1; 7 frames are 0.116669 s, so the second pass is 16669 us in.
const LoopCase loopCases[] = {
    {"RestartCarriesTimeIntoThePass", 3, LoopType::Restart, 7, 0.16669f, true},
    {"YoyoPlaysTheSecondPassBackwards", 3, LoopType::Yoyo, 7, 1 - 0.16669f, true},
    {"RestartEndsOnTheEndValue", 3, LoopType::Restart, 18, 1, false},
    {"EvenYoyoEndsOnTheStartValue", 2, LoopType::Yoyo, 12, 0, false},
    {"OddYoyoEndsOnTheEndValue", 3, LoopType::Yoyo, 18, 1, false},
    {"EndlessRestartStillRunsAfterTenSeconds", -1, LoopType::Restart, 600, 0.002f, true},
    {"EndlessYoyoStillRunsAfterTenSeconds", -1, LoopType::Yoyo, 600, 0.002f, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

// TweenTest already derives from testing::Test, so the parameter is added through
// WithParamInterface rather than TestWithParam, which would bring in a second Test base.
class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, LoopsAsAskedWithoutLosingTime) {
    const LoopCase& c = GetParam();
    Property p;
    int completions = 0;
    Tween t = FloatTween(p, 1, 0.1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    frames.RunFrames(c.frames);
    // The value shows that time past the end of a pass is carried on: dropping it would give 0
    // after 7 frames of Restart, not 0.16669.
    EXPECT_NEAR(p.value, c.value, 1e-4);
    EXPECT_EQ(t.IsRunning(), c.running);
    EXPECT_EQ(completions, c.running ? 0 : 1);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Loops, LoopTable, ::testing::ValuesIn(loopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ARelativeRotationTurnsFromWhereItStandsAndShortestTakesTheShortWay) {
    float spinner = 90;
    float dial = 350;
    auto getSpinner = [&] { return spinner; };
    auto setSpinner = [&](float v) { spinner = v; };
    // Relative makes 360 a distance: from 90 to 450, so 270 at half time.
    tweens.Rotate(&spinner, getSpinner, setSpinner, 360, After(60))
        .SetRelative()
        .SetEase(Ease::Linear);
    // The short way from 350 to 10 is 20 degrees forwards, so the dial runs to 370 and passes 360
    // half-way. Values are not wrapped back below 360.
    tweens
        .Rotate(
            &dial, [&] { return dial; }, [&](float v) { dial = v; }, 10, After(60),
            RotateMode::Shortest)
        .SetEase(Ease::Linear);
    frames.RunFrames(30);
    EXPECT_FLOAT_EQ(spinner, 270);
    EXPECT_FLOAT_EQ(dial, 360);  // through north, not back through 180
    frames.RunFrames(30);
    EXPECT_FLOAT_EQ(spinner, 450);
    EXPECT_FLOAT_EQ(dial, 370);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    Property p;
    int completions = 0;
    Tween t = FloatTween(p, 10, 1.0).OnComplete([&] { ++completions; });
    frames.RunFrames(30);
    const float halfway = p.value;
    // Without the argument Kill just stops: no end value is written and no completion runs, unlike
    // Kill(true) in the next test.
    t.Kill();
    EXPECT_FALSE(t.IsRunning());
    frames.RunFrames(60);
    EXPECT_EQ(p.value, halfway);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, KillWithCompletingSetsTheEndValueAndRunsCallbacksOnce) {
    Property p;
    Tween t = FloatTween(p, 10, 1.0).OnComplete([&] { events.push_back("complete"); });
    frames.RunFrames(30);
    t.Kill(true);
    EXPECT_EQ(p.value, 10);
    // The tween has ended already, so this must neither write again nor call back a second time.
    t.Complete();
    frames.RunFrames(60);
    EXPECT_THAT(events, ElementsAre("complete"));
    EXPECT_EQ(p.value, 10);
}

TEST_F(TweenTest, CompletingAnEndlessYoyoStopsOnTheEndValue) {
    Property p;
    int completions = 0;
    Tween t =
        FloatTween(p, 10, 1.0).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    frames.RunFrames(90);  // half-way back
    EXPECT_NEAR(p.value, 5, 1e-2);
    // The second pass is on its way back to 0, yet completing picks the end value of a forward
    // pass, since an endless tween has no last pass to stop on.
    t.Complete();
    EXPECT_EQ(p.value, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingDuringTheDelayStartsThenCompletes) {
    Property p;
    p.value = 3;
    FloatTween(p, 10, 1.0).SetDelay(1).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
        events.push_back("complete");
    });
    frames.RunFrames(5);
    // Killing by target returns how many it ended. With 5 of the 60 delay frames gone the tween
    // has not started, so completing must run its start callback before its completion.
    EXPECT_EQ(tweens.Kill(&p, true), 1);
    EXPECT_EQ(p.value, 10);
    frames.RunFrames(120);
    EXPECT_THAT(events, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, KillOfATargetStopsItsTweensAndTheSequencesHoldingThemOnly) {
    Property a1, a2, b, c;
    int owner = 0;  // the key a1 and a2 are tweened under, as a node would be
    // Only the address of owner matters, as a key; its value is not used. The accessors reach the
    // real properties.
    Tween ta1 = tweens.To(
        &owner, [&] { return a1.Get(); }, [&](float v) { a1.Set(v); }, 1.0f, 1);
    Tween ta2 = tweens.To(
        &owner, [&] { return a2.Get(); }, [&](float v) { a2.Set(v); }, 1.0f, 1);
    Tween tb = FloatTween(b, 1, 1);
    Sequence holding = tweens.MakeSequence().Append(tweens.To(
        &owner, [&] { return c.Get(); }, [&](float v) { c.Set(v); }, 1.0f, 1));
    frames.RunFrames(3);
    EXPECT_TRUE(tweens.IsTweening(&owner));
    // Three are a1's and a2's tweens and one for the sequence and the tween in it, which are not
    // counted separately. The tween of b has another key and goes on.
    EXPECT_EQ(tweens.Kill(&owner), 3);
    EXPECT_FALSE(tweens.IsTweening(&owner));
    EXPECT_FALSE(ta1.IsRunning() || ta2.IsRunning() || holding.IsRunning());
    EXPECT_TRUE(tb.IsRunning());
    const float left = a1.value;
    frames.RunFrames(3);
    EXPECT_EQ(a1.value, left);
    EXPECT_EQ(tweens.Kill(&owner), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsKilledEarlierInTheFrameDoesNotRun) {
    Property first, later;
    // First was made earlier and so is updated earlier; its callback kills later before that one
    // has had its turn in the very first frame.
    FloatTween(first, 1, 1).OnUpdate([&] { tweens.Kill(&later); });
    FloatTween(later, 1, 1).OnComplete([&] { events.push_back("later complete"); });
    frames.RunFrames(60);
    EXPECT_TRUE(later.writes.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, ATweenMadeByACallbackMovesFromTheNextFrameOn) {
    Property p, q;
    // Frame 6 reaches 100002 us and ends p, so q comes into being while the manager is in the
    // middle of updating.
    FloatTween(p, 1, 0.1).OnComplete(
        [&] { FloatTween(q, 1, 1).OnStart([&] { events.push_back("q start"); }); });
    frames.RunFrames(6);  // p ends in this frame
    EXPECT_EQ(p.value, 1);
    // q shows its start state at the end of the frame it was made in, without moving.
    EXPECT_THAT(events, ElementsAre("q start"));
    EXPECT_THAT(q.writes, ElementsAre(0.0f));
    frames.RunFrames(1);
    // One frame of a 1 s tween: q has gained nothing from the 2 us that p had left over.
    EXPECT_NEAR(q.value, 0.016667, 1e-6);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameShowsItsStartStateBeforeTheFrameIsDrawn) {
    Property p;
    int made = 0;
    // The updater runs every frame, but the counter lets it make only one tween.
    const int id = frames.loop.AddUpdater(FramePhase::Input, [&](FrameLoop&) {
        if (made++ > 0) return;
        FloatTween(p, 0, 1).OnStart([&] { p.Set(100); });
    });
    frames.RunFrames(1);
    // The start callback has run and its 100 is in place at the end of the same frame; movement
    // begins in the next one, with 98.3333.
    EXPECT_EQ(p.value, 100);
    frames.RunFrames(1);
    EXPECT_NEAR(p.value, 100 * (1 - 0.016667), 1e-4);
    // The updater refers to locals of this test, while the loop belongs to the fixture and
    // outlives them.
    frames.loop.RemoveUpdater(id);
}

TEST_F(TweenTest, ATweenThatKillsItselfRunsNoFurtherCallbacks) {
    Property p;
    // Declared first so that the callback can refer to it; the handle is assigned before the first
    // frame runs it.
    Tween t;
    t = FloatTween(p, 1, 1)
            .OnUpdate([&] {
                events.push_back("update");
                t.Kill(true);  // completing inside its own update: the end value, once
            })
            .OnComplete([&] { events.push_back("complete"); });
    frames.RunFrames(5);
    // The first update calls Kill(true), which writes the end value and runs the update callback
    // once more. The kill inside that second update does nothing, and the completion follows once.
    EXPECT_THAT(events, ElementsAre("update", "update", "complete"));
    EXPECT_EQ(p.value, 1);
}

TEST_F(TweenTest, APausedTweenHoldsStillUntilPlayed) {
    Property p;
    Tween t = FloatTween(p, 10, 1.0);
    frames.RunFrames(30);
    // A paused tween still counts as running, though not as playing. The 30 frames spent paused
    // add nothing to its time, so it needs 30 more after Play to reach its end.
    t.Pause();
    const float held = p.value;
    frames.RunFrames(30);
    EXPECT_EQ(p.value, held);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    frames.RunFrames(29);
    EXPECT_TRUE(t.IsRunning());
    frames.RunFrames(1);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(p.value, 10);
}

TEST_F(TweenTest, AHandleKeptAfterTheEndDoesNothing) {
    Property p;
    Tween t = FloatTween(p, 1, 0.05).OnComplete([&] { events.push_back("complete"); });
    frames.RunFrames(5);
    ASSERT_FALSE(t.IsRunning());
    // A value the tween would not write, so that any late write through the handle shows.
    p.value = 7;
    t.SetEase(Ease::InCubic).SetLoops(3).Kill(true);
    t.Play();
    frames.RunFrames(5);
    EXPECT_EQ(p.value, 7);
    EXPECT_THAT(events, ElementsAre("complete"));

    Tween outlived;
    {
        // Leaving the block destroys the manager first and then its loop, while the handle lives
        // on. From then on it must report that nothing runs, and Complete must not write the 0.
        ManualFrames other;
        TweenManager shortLived(other.loop);
        outlived = shortLived.To(&p, &Property::Get, &Property::Set, 0.0f, 1);
        EXPECT_TRUE(outlived.IsRunning());
    }
    EXPECT_FALSE(outlived.IsRunning());
    outlived.Complete();
    EXPECT_EQ(p.value, 7);
}

TEST_F(TweenTest, ACallbackThatThrowsEndsItsTweenAndIsReported) {
    LogCapture log;
    Property bad, good;
    // The throw comes from OnUpdate, after the setter has run, which is why exactly one write is
    // left. The good tween must still be updated in the same frames and finish.
    Tween failing =
        FloatTween(bad, 1, 1).OnUpdate([] { throw std::runtime_error("setter exploded"); });
    FloatTween(good, 1, 0.5);
    frames.RunFrames(40);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(bad.writes.size(), 1u);
    EXPECT_EQ(good.value, 1);
    // One report for the whole run: an ended tween is not updated again, so it cannot throw a
    // second time.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("setter exploded"), std::string::npos);
}

}  // namespace
}  // namespace Platform::Testing
