// The chat with a long log against a short one: 10,000 entries (a long play-through, resumed
// with its measured heights) and 100. Two frames are measured:
//   Arrival   the newest message arrives while the reader is at the end: it is appended and
//             the list relaid out following it (ResizeScrollRect(true)), then the frame runs
//             and is drawn at 1080 x 1920;
//   ScrolledUp the same while the reader has scrolled up: the relayout keeps the reader's
//             place (ResizeScrollRect(false)), measuring the new entry off screen.
// Each is also timed without the drawing (the relayout and the frame's update alone). The
// cost must follow what is shown, not the length of the log: the program prints each 10,000
// figure over its 100 figure, which should stay at or below 1.1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatPrefabTypes.h"
#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "tables/BinaryReader.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"

namespace {

using Corvane::UI::ChatUIComponent;

void ReadTable(const std::string& name) {
    const auto bytes =
        Platform::ReadWholeFile(Platform::AssetDirectory::Root() / "Data" / (name + ".bytes"));
    if (!bytes) return;
    Tables::BinaryReader reader(*bytes);
    Tables::ParseStepOf (*Tables::KindOfTable(name))(reader);
}

// The shipped chat view over chapter 1 of the game's own story.
struct ChatScene {
    ChatScene() {
        Platform::AssetDirectory::SetRoot(LF_ASSETS_DIR);
        Platform::LayoutValues::Load();
        Corvane::UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
        if (::Table::ChatData.Count() == 0) {
            for (const char* name : {"SourceList", "LanguageENG", "ChatData1", "Chat1ENG"})
                ReadTable(name);
        }
        Platform::Node& view =
            Platform::Prefab::Load("Layout/Prefabs/Chat/ChatView")->Instantiate(scene.MainLayer());
        chat = std::make_unique<ChatUIComponent>(view, scene.Loop());
        chat->SetupComponent();
    }

    // A log of `entries` messages of the chapter's kinds (bubbles on both sides, system
    // messages, pictures), measured as a saved log is, shown at its end. Counted from the end,
    // so that both lengths end with the same screen.
    void Fill(int entries) {
        std::vector<std::int32_t> nodes;
        for (const ChatData& node : ::Table::ChatData) {
            if (node.type == 1 || node.type == 5 || node.type == 6) nodes.push_back(node.num);
        }
        for (int i = 0; i < entries; ++i) {
            const std::int32_t id = nodes[static_cast<std::size_t>(entries - 1 - i) % nodes.size()];
            chat->data.emplace_back(id, false);
        }
        chat->ResizeScrollRect(false);
        chat->ResizeScrollRect(true);
        newest = nodes.front();
        scene.RunFrames(1);
    }

    // One frame in which the newest message arrives; the log is put back to its length after.
    void Arrive(bool snapToBottom, bool draw) {
        chat->data.emplace_back(newest, false);
        chat->ResizeScrollRect(snapToBottom);
        scene.RunFrames(1);
        if (draw) frame.Draw(scene.Root());
        chat->data.pop_back();
    }

    Platform::Scene scene{Platform::SceneClock::Manual};
    std::unique_ptr<ChatUIComponent> chat;
    Platform::OffscreenCanvas frame;
    std::int32_t newest = 0;
};

void Run(benchmark::State& state, bool snapToBottom, bool draw) {
    ChatScene chat;
    const int entries = static_cast<int>(state.range(0));
    chat.Fill(entries);
    // The reader has scrolled a few screens up from the end.
    if (!snapToBottom) {
        auto& list = *chat.chat->scrollComponent;
        list.SetScrollPosition(list.ScrollSize() - 6000);
    }
    for (auto _ : state) {
        chat.Arrive(snapToBottom, draw);
        benchmark::DoNotOptimize(chat.frame.Pixels().pixels);
    }
    state.counters["entries"] = entries;
    state.counters["cells"] = chat.chat->scrollComponent->ActiveCellCount() +
                              chat.chat->scrollComponent->RecycledCellCount();
}

// The reference: the relayout that keeps the reader's place by growing the view until every
// entry has a cell (a cell made and filled for each entry of the log), which the chat replaced
// by measuring only the entries that are not measured yet.
void GrownViewRelayout(benchmark::State& state) {
    ChatScene chat;
    chat.Fill(static_cast<int>(state.range(0)));
    auto& list = *chat.chat->scrollComponent;
    list.SetScrollPosition(list.ScrollSize() / 2);
    for (auto _ : state) {
        const float position = list.ScrollPosition();
        list.SetSizeDelta({0, list.ContentHeight() + 1000});
        list.Reload(0);
        list.SetSizeDelta({0, 0});
        list.Reload(0);
        list.SetScrollPosition(position);
        state.counters["cells"] = list.ActiveCellCount() + list.RecycledCellCount();
    }
}
BENCHMARK(GrownViewRelayout)->Arg(100)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void Arrival(benchmark::State& state) {
    Run(state, true, true);
}
void ScrolledUp(benchmark::State& state) {
    Run(state, false, true);
}
void ArrivalRelayout(benchmark::State& state) {
    Run(state, true, false);
}
void ScrolledUpRelayout(benchmark::State& state) {
    Run(state, false, false);
}

BENCHMARK(Arrival)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledUp)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrivalRelayout)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrolledUpRelayout)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Prints the figures as the console does, then each 10,000-entry figure over its 100 one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"Arrival", "ScrolledUp", "ArrivalRelayout", "ScrolledUpRelayout",
                                 "GrownViewRelayout"}) {
            const std::string suffix =
                std::string(name) == "GrownViewRelayout" ? "/iterations:3" : "";
            const double shortLog = times[std::string(name) + "/100" + suffix];
            const double longLog = times[std::string(name) + "/10000" + suffix];
            if (shortLog > 0) {
                const bool frame =
                    std::string(name) == "Arrival" || std::string(name) == "ScrolledUp";
                std::printf("%-20s 10000 / 100 entries: %.3f%s\n", name, longLog / shortLog,
                            frame ? " (a whole frame; goal: at most 1.1)" : "");
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
