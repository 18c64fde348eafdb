// The window's frame loop against a hand-moved clock and a scripted event source: when it
// sleeps, for how long, and what the frames after a sleep see.
#include "platform/app/HostLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/PushButton.h"

namespace Platform {
namespace {

constexpr Micros Frame = MicrosPerSecond / 60;

// Events the player gives at set times. A wait ends at the first of them that falls inside
// it; a wait without end with nothing left to come is where the host would sleep for good.
class ScriptedEvents final : public EventSource {
public:
    explicit ScriptedEvents(ManualClock& clock) : _clock(clock) {}

    void At(Micros time, std::function<void()> action) {
        _script.push_back({time, std::move(action)});
        std::stable_sort(_script.begin(), _script.end(),
                         [](const Entry& a, const Entry& b) { return a.time < b.time; });
    }

    bool WaitAndHandle(Micros timeout) override {
        waits.push_back(timeout);
        const Micros now = _clock.Read();
        if (!_script.empty() && (timeout < 0 || _script.front().time <= now + timeout)) {
            _clock.Set(std::max(now, _script.front().time));
            auto action = std::move(_script.front().action);
            _script.erase(_script.begin());
            action();
            return true;
        }
        if (timeout < 0) {
            sleptForGood = true;
            return false;
        }
        _clock.Advance(timeout);
        return false;
    }

    std::vector<Micros> waits;
    bool sleptForGood = false;

private:
    struct Entry {
        Micros time;
        std::function<void()> action;
    };
    ManualClock& _clock;
    std::vector<Entry> _script;
};

struct HostFixture {
    ManualClock clock;
    Scene scene{clock};
    ScriptedEvents events{clock};
    HostLoop host{scene, events, clock};
    RoutineRunner runner{scene.Loop()};

    // Steps until the host would sleep for good; the engine time of each frame that ran.
    std::vector<Micros> RunUntilAsleep(int maxSteps = 1000) {
        std::vector<Micros> frames;
        for (int i = 0; i < maxSteps && !events.sleptForGood; ++i) {
            if (host.Step()) frames.push_back(scene.Loop().Time());
        }
        return frames;
    }
};

Routine TwoWaits(const FrameLoop& loop, std::vector<Micros>& resumed, std::vector<Micros>& deltas) {
    co_await Seconds{2.0};
    resumed.push_back(loop.Time());
    deltas.push_back(loop.DeltaTime());
    co_await Seconds{0.5};
    resumed.push_back(loop.Time());
    deltas.push_back(loop.DeltaTime());
}

TEST(HostLoop, SleepsUntilTheNextTimerAndRunsItsFrameWhenItIsDue) {
    HostFixture f;
    std::vector<Micros> resumed;
    std::vector<Micros> deltas;
    f.runner.Start(TwoWaits(f.scene.Loop(), resumed, deltas));

    const std::vector<Micros> frames = f.RunUntilAsleep();

    // Nothing but the two timers: one sleep each, then one without end.
    EXPECT_EQ(f.events.waits, (std::vector<Micros>{2'000'000, 500'000, -1}));
    EXPECT_EQ(frames, (std::vector<Micros>{2'000'000, 2'500'000}));
    EXPECT_EQ(resumed, (std::vector<Micros>{2'000'000, 2'500'000}));
    // The frame after a sleep counts as one frame, as if frames had gone on meanwhile.
    EXPECT_EQ(deltas, (std::vector<Micros>{Frame, Frame}));
}

Routine EveryFrameFor(int frames, std::vector<Micros>& times, const FrameLoop& loop) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        times.push_back(loop.Time());
    }
}

TEST(HostLoop, RunsFramesAtTheFrameRateWhileSomethingMovesThenSleeps) {
    HostFixture f;
    std::vector<Micros> times;
    f.runner.Start(EveryFrameFor(30, times, f.scene.Loop()));

    const std::vector<Micros> frames = f.RunUntilAsleep();

    ASSERT_EQ(times.size(), 30u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], Frame);
    // Every wait while it moved was the rest of a frame; the last one has no end.
    ASSERT_FALSE(f.events.waits.empty());
    EXPECT_EQ(f.events.waits.back(), -1);
    for (std::size_t i = 0; i + 1 < f.events.waits.size(); ++i) {
        EXPECT_GE(f.events.waits[i], 0);
        EXPECT_LE(f.events.waits[i], Frame);
    }
    EXPECT_EQ(frames.size(), 30u);
}

TEST(HostLoop, APlayingTweenKeepsFramesComingUntilItEnds) {
    HostFixture f;
    Node node;
    f.scene.Tweens().To(&node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, {200, 0}, 0.5);

    const std::vector<Micros> frames = f.RunUntilAsleep();

    EXPECT_EQ(node.AnchoredPosition(), (Vec2{200, 0}));
    // Made before the first frame, it moves from the second one on: 0.5 s is 30 frames.
    EXPECT_GE(frames.size(), 30u);
    EXPECT_LE(frames.size(), 32u);
    EXPECT_LE(frames.back(), 600'000);
}

TEST(HostLoop, ATapWakesASleepingSceneAtOnceAndItsFrameStartsAFreshBeat) {
    HostFixture f;
    auto* button = f.scene.MainLayer().Add<PushButton>("Button");
    button->FillParent();
    std::vector<Micros> clickedAt;
    std::vector<Micros> clickDelta;
    button->onClick.AddListener([&] {
        clickedAt.push_back(f.scene.Loop().Time());
        clickDelta.push_back(f.scene.Loop().DeltaTime());
    });
    f.events.At(5'000'000, [&] {
        f.scene.PointerDown({540, 960});
        f.scene.PointerUp({540, 960});
    });

    f.RunUntilAsleep();

    EXPECT_EQ(f.events.waits.front(), -1);  // nothing waited before the tap
    EXPECT_EQ(clickedAt, (std::vector<Micros>{5'000'000}));
    EXPECT_EQ(clickDelta, (std::vector<Micros>{Frame}));
}

Routine WaitOneSecond(const FrameLoop& loop, std::vector<Micros>& resumed) {
    co_await Seconds{1.0};
    resumed.push_back(loop.Time());
}

TEST(HostLoop, WhilePausedItWaitsOnlyForEventsAndTheTimerKeepsItsEngineTime) {
    HostFixture f;
    std::vector<Micros> resumed;
    f.runner.Start(WaitOneSecond(f.scene.Loop(), resumed));
    f.events.At(500'000, [&] { f.scene.SetFocused(false); });
    f.events.At(3'500'000, [&] { f.scene.SetFocused(true); });

    f.RunUntilAsleep();

    // Asleep for the timer, woken by the focus loss, asleep without end while away, then
    // the frame back and the rest of the timer: half a second of engine time.
    ASSERT_GE(f.events.waits.size(), 4u);
    EXPECT_EQ(f.events.waits[0], 1'000'000);
    EXPECT_EQ(f.events.waits[1], -1);
    EXPECT_EQ(resumed, (std::vector<Micros>{1'000'000}));
    EXPECT_EQ(f.clock.Read(), 4'000'000);
}

}  // namespace
}  // namespace Platform
