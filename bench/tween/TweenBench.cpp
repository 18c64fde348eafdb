// The cost of a frame of tweens, beside the floor any tween step must pay: one getter-free
// setter call through std::function with the same ease and interpolation.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/routine/ManualFrames.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace Platform;

// Each iteration does one frame's work on floats in a vector sized up front, since the setters
// keep raw pointers into it that a reallocation would leave dangling. Two benchmarks give a
// TweenManager endless tweens and advance it through ManualFrames; the reference calls bare
// setters in a loop. Items are counted per tween or setter call, so the rates compare directly.
void StepTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ManualFrames frames;
    TweenManager tweens(frames.loop);
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations run from 1.0 up in steps of 0.001, so the tweens do not all turn round on the
        // same frame.
        tweens
            .To(
                v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0 + 0.001 * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // The first frame runs before the loop, so work done only on a first step is not timed.
    frames.RunFrames(1);
    for (auto _ : state) {
        frames.RunFrames(1);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReferenceSetterCalls(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<std::function<void(float)>> setters;
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        setters.emplace_back([v](float x) { *v = x; });
    }
    float t = 0;
    for (auto _ : state) {
        // Varies the ease's input: t reaches about 1.002 after 60 steps, then restarts at 0.
        t = t >= 1 ? 0 : t + 0.0167f;
        for (std::size_t i = 0; i < count; ++i) {
            setters[i](TweenValue::Lerp(0.0f, 1.0f, EaseValue(Ease::Default, t)));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Sequences of four tweens each, restarting without end: the per-child cost of a sequence.
void StepSequences(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ManualFrames frames;
    TweenManager tweens(frames.loop);
    std::vector<float> values(count * 4, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        Sequence s = tweens.MakeSequence();
        for (std::size_t j = 0; j < 4; ++j) {
            float* v = &values[i * 4 + j];
            s.Append(tweens.To(
                v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25));
        }
        s.SetLoops(-1);
    }
    frames.RunFrames(1);
    for (auto _ : state) {
        frames.RunFrames(1);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}

BENCHMARK(StepTweens)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(ReferenceSetterCalls)->Arg(100)->Arg(1000)->Arg(10000);
// With four tweens per sequence, 25, 250 and 2500 match the 100, 1000 and 10000 tweens above.
BENCHMARK(StepSequences)->Arg(25)->Arg(250)->Arg(2500);

}  // namespace

BENCHMARK_MAIN();
