// One frame of a full-screen recycling list of text cells: the frame's update (input,
// routines, ticks, layout) and its software drawing at 1080 x 1920. The same scrolling is run
// over a list of 100 entries and one of 10,000: the cost must follow what is shown, so the two
// figures should be about equal.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "demo/DemoUi.h"
#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/OffscreenCanvas.h"

namespace {

void ListFrame(benchmark::State& state) {
    Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
    const int entries = static_cast<int>(state.range(0));
    Platform::Scene scene(Platform::SceneClock::Manual);
    std::unique_ptr<App::TextListSource> source;
    Platform::RecyclingList& list = App::AddTextList(scene.MainLayer(), source, entries);
    Platform::OffscreenCanvas frame;
    scene.RunFrames(1);
    frame.Draw(scene.Root());

    // Back and forth over the first 3,000 units, which both lists have: new cells come into
    // view every few frames, as in a fling.
    int step = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(step++ % 240) / 240.0f;
        list.SetScrollPosition(3000.0f * (0.5f - 0.5f * std::cos(phase * 6.2831853f)));
        scene.RunFrames(1);
        frame.Draw(scene.Root());
        benchmark::DoNotOptimize(frame.Pixels().pixels);
    }
    state.counters["shownCells"] = list.ActiveCellCount();
    state.counters["entries"] = entries;
}

// The reference: a frame of the bare canvas, the fixed cost of clearing 1080 x 1920 pixels.
void EmptyFrame(benchmark::State& state) {
    Platform::Scene scene(Platform::SceneClock::Manual);
    Platform::OffscreenCanvas frame;
    for (auto _ : state) {
        scene.RunFrames(1);
        frame.Draw(scene.Root());
        benchmark::DoNotOptimize(frame.Pixels().pixels);
    }
}

BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
