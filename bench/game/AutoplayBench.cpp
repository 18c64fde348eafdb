// The autoplay stepping a generated chapter (GeneratedChapter.h) of 1,000, 20,000 and 100,000
// nodes headless, from the moment the story starts to its end: steps (nodes presented and
// answers taken) per second. Goal: at least 250,000 steps a second at 100,000 nodes, and a
// step at 100,000 nodes costing at most 1.1 times a step at 1,000 (the program prints the
// ratio). The start-up before the story (tables, loading screen, fades) is not timed.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "GeneratedChapter.h"
#include "app/Autoplay.h"
#include "app/Transcript.h"
#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/device/DataDirectory.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "tables/TableLoad.h"
#include "ui/GameScene.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Utility::DataManager;

fs::path Scratch() {
    static const fs::path folder =
        fs::temp_directory_path() / ("lanternfall-bench-" + std::to_string(::getpid()));
    return folder;
}

// A fresh data folder whose autosave puts the story at the generated chapter's first node.
void FreshSaves(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data);
    Platform::DataDirectory::Set(data);
    Platform::SaveStore::SetDirectory(data);
    Platform::SaveStore::ForgetCacheForTests();
    Platform::Preferences::ForgetForTests();
    DataManager::ResetForTests();
    DataManager::Id = Bench::GeneratedFirstNode;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::ResetForTests();
}

void Stepping(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const fs::path assets = Scratch() / ("assets-" + std::to_string(nodes));
    Bench::WriteGeneratedAssets(LF_ASSETS_DIR, assets, nodes);
    Platform::AssetDirectory::SetRoot(assets);
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Resources::SetCompleteOnNextPoll(true);
    TableLoad::ResetDataPathForTests();
    std::size_t steps = 0;
    for (auto _ : state) {
        ::Table::ResetForTests();
        FreshSaves(Scratch() / "data");
        Platform::Scene scene(Platform::SceneClock::Manual);
        scene.SetDrawsNothing(true);
        Corvane::UI::GameScene game(scene);
        App::Transcript transcript(nullptr);
        App::AutoplayOptions options;
        options.seed = 1;
        options.nodeLimit = static_cast<std::size_t>(nodes) + 1;
        App::Autoplay autoplay(game, transcript, options);
        if (!autoplay.StartUp()) {
            state.SkipWithError("the generated chapter did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::string end = autoplay.Play();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (end != "no next node") {
            state.SkipWithError(("the chapter ended with: " + end).c_str());
            break;
        }
        steps = autoplay.Nodes() + autoplay.Answers();
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    fs::remove_all(assets);
}
BENCHMARK(Stepping)->Arg(1000)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Prints the figures as the console does, then the cost of a step at each length over its
// cost at 1,000 nodes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto steps = run.counters.find("steps");
            if (steps == run.counters.end() || steps->second.value <= 0) continue;
            // With repetitions, the mean stands for the length.
            std::string name = run.benchmark_name();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "mean") continue;
                name = name.substr(0, name.rfind('_'));
            }
            perStep[name] = run.GetAdjustedRealTime() / steps->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double base = perStep["Stepping/1000/manual_time"];
        for (const char* length : {"20000", "100000"}) {
            const double cost = perStep[std::string("Stepping/") + length + "/manual_time"];
            if (base > 0 && cost > 0)
                std::printf("Stepping %6s / 1000 nodes, cost of a step: %.3f (goal: at most 1.1)\n",
                            length, cost / base);
        }
    }
    std::map<std::string, double> perStep;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(Scratch());
    return 0;
}
