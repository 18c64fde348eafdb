/*
 * Runs small coroutines on a RoutineRunner and a manual clock and checks when they go on, how they
 * end and when their memory is freed. Start runs a routine up to its first wait; after that the
 * frames resume it. A routine can wait for another one, in which case the child's end or its
 * exception reaches the parent at the co_await. The routines report through references to locals
 * of the test, so those must outlive the routine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/routine/ManualFrames.h"
#include "platform/routine/RoutineRunner.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Counts living coroutine frames. As a local of a routine it is destroyed together with the
// routine's frame, even if the routine never reaches its end. It must not be copied: a copy would
// be subtracted without having been added.
struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() { --*alive; }
};

Routine Steps(std::vector<int>& trace) {
    trace.push_back(1);
    co_await NextFrame{};
    trace.push_back(2);
    co_await NextFrame{};
    trace.push_back(3);
}

// Notes the number of the frame in which each wait ended, so late or early ends show up as plain
// numbers.
Routine Waits(std::vector<std::uint64_t>& ends, const FrameLoop& loop, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        co_await Seconds{seconds};
        ends.push_back(loop.FrameCount());
    }
}

}  // namespace

TEST(Routine, RunsToItsFirstWaitInsideStartThenOneStepAFrame) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::vector<int> trace;
    RoutineHandle handle = runner.Start(Steps(trace));
    // The first step has already run, before any frame.
    EXPECT_EQ(trace, (std::vector<int>{1}));
    frames.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    EXPECT_TRUE(handle.IsRunning());
    frames.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(handle.IsRunning());
    // The runner drops a finished routine in the same frame, without waiting for the next one.
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(Routine, TimedWaitsDoNotDriftOnTheFrameClock) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::vector<std::uint64_t> ends;
    runner.Start(Waits(ends, frames.loop, 3, 1.5));
    frames.RunFrames(300);
    // 1.5 s are 90 frames. If each wait ran one frame over, the ends would be 91, 182 and 273,
    // which is how small errors would add up in a long script.
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{90, 180, 270}));
}

TEST(Routine, AZeroWaitStillTakesAFrame) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::vector<std::uint64_t> ends;
    runner.Start(Waits(ends, frames.loop, 2, 0.0));
    // If a wait of zero did not suspend, both entries would already be here, and a loop around
    // such a wait could hang the frame.
    EXPECT_TRUE(ends.empty());
    frames.RunFrames(2);
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{1, 2}));
}

namespace {

// With 0 frames it never waits, so it has ended by the time Start returns.
Routine Child(std::vector<std::string>& trace, int frames) {
    trace.push_back("child start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back("child end");
}

Routine Parent(RoutineRunner& runner, std::vector<std::string>& trace, const FrameLoop& loop) {
    trace.push_back("parent start");
    co_await runner.Start(Child(trace, 2));
    trace.push_back("parent after child, frame " + std::to_string(loop.FrameCount()));
    co_await runner.Start(Child(trace, 0));  // ends inside Start: no wait at all
    trace.push_back("parent after instant child, frame " + std::to_string(loop.FrameCount()));
}

}  // namespace

TEST(Routine, AParentGoesOnInTheFrameItsChildEnds) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::vector<std::string> trace;
    RoutineHandle parent = runner.Start(Parent(runner, trace, frames.loop));
    // One frame more than the child needs: a parent resumed a frame late would then write frame 3
    // and fail the comparison, instead of not writing at all.
    frames.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "parent start", "child start", "child end", "parent after child, frame 2",
                         "child start", "child end", "parent after instant child, frame 2"}));
    EXPECT_FALSE(parent.IsRunning());
}

namespace {

// Starts a chain of routines, with depth 3 making three that each hold one Counted. The outer ones
// wait for their child, which never ends, and the innermost waits on a timer, so both kinds of
// waiting are present when the runner stops.
Routine Nest(RoutineRunner& runner, int* alive, int depth) {
    Counted local(alive);
    if (depth > 1) co_await runner.Start(Nest(runner, alive, depth - 1));
    while (true) co_await Seconds{10};
}

}  // namespace

TEST(Routine, StopAllFreesEveryRoutineWhereverItWaits) {
    ManualFrames frames;
    int alive = 0;
    {
        RoutineRunner runner(frames.loop);
        runner.Start(Nest(runner, &alive, 3));
        frames.RunFrames(5);
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(runner.Count(), 3u);
        runner.StopAll();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(runner.Count(), 0u);
        // The runner can be used again after StopAll. This second chain is left running on
        // purpose, for the destructor to clean up.
        runner.Start(Nest(runner, &alive, 2));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);  // a runner that goes away takes its routines with it
}

namespace {

Routine Throws(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    throw std::runtime_error("the script broke");
}

// The exception of the child is thrown again at the co_await, so the line after it must not be
// reached.
Routine WaitsOn(RoutineRunner& runner, bool& reachedEnd) {
    co_await runner.Start(Throws(1));
    reachedEnd = true;
}

Routine Catches(RoutineRunner& runner, std::string& caught) {
    try {
        co_await runner.Start(Throws(1));
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
}

// Counts before it waits, so the count is one higher than the number of frames run since Start.
Routine Ticks(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

}  // namespace

TEST(Routine, AnExceptionEndsItsRoutineAndTheWaiterAndIsLoggedOnce) {
    Testing::LogCapture log;
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    bool reachedEnd = false;
    int ticks = 0;
    runner.Start(Ticks(ticks));
    RoutineHandle waiter = runner.Start(WaitsOn(runner, reachedEnd));
    frames.RunFrames(3);
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(waiter.Failed());
    // Two routines ended by the same exception, but it is logged once, not again for the waiter.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("the script broke"), std::string::npos);
    EXPECT_EQ(ticks, 4);  // the rest of the game goes on
}

TEST(Routine, AWaiterMayCatchItsChildsException) {
    Testing::LogCapture log;
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    std::string caught;
    RoutineHandle handle = runner.Start(Catches(runner, caught));
    frames.RunFrames(2);
    EXPECT_EQ(caught, "the script broke");
    EXPECT_FALSE(handle.IsRunning());
    // A caught exception does not mark the waiter as failed; it ended normally.
    EXPECT_FALSE(handle.Failed());
    EXPECT_EQ(log.Errors().size(), 1u);  // the child's own end is still reported
}

namespace {

Routine StopsEverything(RoutineRunner& runner, int* alive, bool& ranOn) {
    Counted local(alive);
    co_await NextFrame{};
    // Called from inside a routine of this same runner. Its own frame cannot be destroyed while it
    // is executing, so its release has to wait until it suspends again.
    runner.StopAll();
    ranOn = true;  // a routine that stopped itself runs on to its next wait
    co_await NextFrame{};
    // Reached only if the stopped routine is resumed after its last wait.
    ADD_FAILURE() << "a stopped routine was resumed";
}

}  // namespace

TEST(Routine, ARoutineMayStopItsOwnRunner) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    int alive = 0;
    bool ranOn = false;
    runner.Start(Nest(runner, &alive, 2));
    runner.Start(StopsEverything(runner, &alive, ranOn));
    // Two from the nested chain and one from the routine that will stop them all.
    EXPECT_EQ(alive, 3);
    frames.RunFrames(3);
    EXPECT_TRUE(ranOn);
    // The routine that called StopAll has been freed too, once it reached its next wait.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(Routine, StopEndsOneRoutineAndLeavesTheOthers) {
    ManualFrames frames;
    RoutineRunner runner(frames.loop);
    int a = 0, b = 0;
    RoutineHandle first = runner.Start(Ticks(a));
    runner.Start(Ticks(b));
    frames.RunFrames(2);
    runner.Stop(first);
    frames.RunFrames(2);
    // One step in Start and two frames make 3, where the stopped routine stays. The other one goes
    // on for two more frames and reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(first.IsRunning());
}

TEST(FrameLoop, RunsPhasesInOrderAndRunnersBetweenThem) {
    ManualFrames frames;
    std::vector<std::string> order;
    RoutineRunner runner(frames.loop);
    // Registered in the wrong order on purpose, Late before Input, so that only the phase can
    // decide the order.
    frames.loop.AddUpdater(FramePhase::Late, [&](FrameLoop&) { order.push_back("late"); });
    frames.loop.AddUpdater(FramePhase::Input, [&](FrameLoop&) { order.push_back("input"); });
    // Declared before the lambda, which captures it by reference: the id is known only when
    // AddUpdater returns, but the lambda needs it when it runs.
    int self = 0;
    self = frames.loop.AddUpdater(FramePhase::Update, [&](FrameLoop& loop) {
        order.push_back("update");
        loop.RemoveUpdater(self);
    });
    std::vector<int> trace;
    runner.Start(Steps(trace));
    frames.RunFrames(2);
    // The updater removed itself during its first call. That frame still goes on to the late
    // phase, and the second frame has no update entry.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "late", "input", "late"}));
    EXPECT_EQ(frames.loop.DeltaTime(), FrameMicros);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
}

namespace {

Routine Records(std::vector<std::string>& order) {
    for (;;) {
        order.push_back("routine");
        co_await NextFrame{};
    }
}

}  // namespace

TEST(FrameLoop, RunsUpdatersOfTheRoutinesPhaseAfterTheRunners) {
    ManualFrames frames;
    std::vector<std::string> order;
    RoutineRunner runner(frames.loop);
    frames.loop.AddUpdater(FramePhase::Late, [&](FrameLoop&) { order.push_back("late"); });
    frames.loop.AddUpdater(FramePhase::Routines, [&](FrameLoop&) { order.push_back("routines"); });
    frames.loop.AddUpdater(FramePhase::Update, [&](FrameLoop&) { order.push_back("update"); });
    runner.Start(Records(order));
    // Start already ran the routine to its first wait and recorded one entry, which does not
    // belong to a frame.
    order.clear();
    frames.RunFrames(2);
    // Within a frame the runner's routines come after Update and before the updaters of the
    // Routines phase, so such an updater sees what the routines did in the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "routine", "routines", "late", "update",
                                               "routine", "routines", "late"}));
}
