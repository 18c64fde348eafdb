// What the frame loop tells a window about the next frame it is wanted for, and the frame
// after a sleep.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/routine/ManualFrames.h"
#include "platform/routine/RoutineRunner.h"

using namespace Platform;

namespace {

Routine WaitFrame() {
    co_await NextFrame{};
}

Routine WaitSeconds(double seconds) {
    co_await Seconds{seconds};
}

// The parent has no timer of its own; it waits only for the child. The runner is taken by
// reference and must outlive the routine.
Routine WaitChildOf(RoutineRunner& runner, double seconds) {
    co_await runner.Start(WaitSeconds(seconds));
}

// One situation and the wake time it should give. No value means that nothing needs a frame, while
// 0 means that the next frame is wanted at once.
struct WakeCase {
    const char* name;
    std::function<void(ManualFrames&, RoutineRunner&)> arrange;
    std::optional<Micros> wake;  // relative to the frame's time
};

TEST(FrameLoop, NextWakeIsTheFirstFrameAnythingWaitsFor) {
    const WakeCase cases[] = {
        {"nothing waits", [](ManualFrames&, RoutineRunner&) {}, std::nullopt},
        {"a routine waits a frame", [](ManualFrames&, RoutineRunner& r) { r.Start(WaitFrame()); },
         0},
        {"a routine waits 2 s", [](ManualFrames&, RoutineRunner& r) { r.Start(WaitSeconds(2.0)); },
         2'000'000},
        {"the earlier of two timers",
         [](ManualFrames&, RoutineRunner& r) {
             // The longer wait is started first, so taking the first timer instead of the earliest
             // would give 3 s and fail.
             r.Start(WaitSeconds(3.0));
             r.Start(WaitSeconds(0.25));
         },
         250'000},
        {"a parent waits on its child's timer",
         [](ManualFrames&, RoutineRunner& r) { r.Start(WaitChildOf(r, 1.5)); }, 1'500'000},
        {"a timed request",
         [](ManualFrames& f, RoutineRunner&) { f.loop.RequestFrameAt(f.loop.Time() + 40'000); },
         40'000},
        {"a request for the next frame beats a timer",
         [](ManualFrames& f, RoutineRunner& r) {
             r.Start(WaitSeconds(1.0));
             f.loop.RequestFrame();
         },
         0},
        {"an updater with work waiting",
         [](ManualFrames& f, RoutineRunner&) {
             // The updater itself does nothing; the last argument is the question whether it has
             // work, and a yes asks for the next frame.
             f.loop.AddUpdater(
                 FramePhase::Update, [](FrameLoop&) {}, [] { return true; });
         },
         0},
        {"an updater without",
         [](ManualFrames& f, RoutineRunner&) {
             // An updater that answers no does not keep the loop awake, although it stays
             // registered.
             f.loop.AddUpdater(
                 FramePhase::Update, [](FrameLoop&) {}, [] { return false; });
         },
         std::nullopt},
    };
    for (const WakeCase& c : cases) {
        ManualFrames frames;
        RoutineRunner runner(frames.loop);
        // Moves the loop's time away from 0, so that a wake time wrongly given relative to now
        // would not pass as an absolute one.
        frames.RunFrames(3);
        c.arrange(frames, runner);
        const std::optional<Micros> wake = frames.loop.NextWake();
        // Ends the test on a mismatch, so that the expected value is read below only when there is
        // one.
        ASSERT_EQ(wake.has_value(), c.wake.has_value()) << c.name;
        if (wake) {
            EXPECT_EQ(*wake - frames.loop.Time(), *c.wake) << c.name;
        }
    }
}

TEST(FrameLoop, ARequestIsForTheNextFrameOnly) {
    ManualFrames frames;
    frames.loop.RequestFrame();
    // Five seconds away, far behind the frame that is about to run.
    frames.loop.RequestFrameAt(5'000'000);
    EXPECT_EQ(frames.loop.NextWake(), frames.loop.Time());
    frames.RunFrames(1);
    // The frame clears the timed request too, although its time has not come. Whoever still needs
    // that frame has to ask again.
    EXPECT_EQ(frames.loop.NextWake(), std::nullopt);
}

TEST(FrameLoop, ATimerThatFellDueWithoutAFrameIsDueNow) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    runner.Start(WaitSeconds(0.01));
    // Only the clock moves. No frame runs, so the loop's own time is still 0 and the timer has not
    // been looked at.
    frames.clock.Advance(50'000);
    // The deadline, which the clock has passed: a host runs the frame at once.
    const std::optional<Micros> wake = frames.loop.NextWake();
    ASSERT_TRUE(wake);
    // The wake time is the original deadline, not moved up to the present: 10 000 us while the
    // clock reads 50 000. A host must therefore accept a wake time in the past.
    EXPECT_EQ(*wake, 10'000);
    EXPECT_LT(*wake, frames.clock.Read());
}

TEST(FrameLoop, TheFrameAfterASleepCountsOneFrameAndTellsTheRealTime) {
    ManualFrames frames;
    frames.RunFrames(2);
    frames.clock.Advance(3'000'000);
    // Has to come after the sleep and before the frame. It sets the step that the next frame
    // reports, so animations do not jump ahead by three seconds.
    frames.loop.ResumeAfterIdle(FrameMicros);
    frames.loop.RunFrame();
    EXPECT_EQ(frames.loop.DeltaTime(), FrameMicros);
    // The time is not shortened with the step: two frames plus the full three seconds. For this
    // frame the step is not the difference between two times.
    EXPECT_EQ(frames.loop.Time(), 2 * FrameMicros + 3'000'000);
    // Only that frame: the next one counts the time since it again.
    frames.clock.Advance(40'000);
    frames.loop.RunFrame();
    EXPECT_EQ(frames.loop.DeltaTime(), 40'000);
}

TEST(FrameLoop, AHeadlessRunOnTheManualClockStepsWholeFrames) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::vector<Micros> deltas;
    // Frames are run one by one because DeltaTime tells only about the latest.
    for (int i = 0; i < 5; ++i) {
        frames.RunFrames(1);
        deltas.push_back(frames.loop.DeltaTime());
    }
    // Round brackets make five equal entries; braces would make a list of the two numbers.
    EXPECT_EQ(deltas, (std::vector<Micros>(5, FrameMicros)));
}

}  // namespace
