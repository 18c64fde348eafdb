// Drawing a frame in which one small thing moves (a 64-unit dot circling, as a spinner's
// does): redrawing only what changed against redrawing the whole canvas, on the same chat
// screen in the same run, at the default window's scale and at the canvas's own. The ratio
// is what a frame of a spinner or a pulsing button costs next to one that changes
// everywhere.
//
// With --window NAME the program instead shows one of the measuring scenes in a window until
// it is closed (or for --seconds N), so a person or a script can read what a still or a
// pulsing screen costs the machine:
//   render_bench --window still    a screen that stands still
//   render_bench --window pulse    the same with three answer buttons pulsing
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/app/WindowHost.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/IncrementalDrawer.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Platform;

template <class T>
T* Place(T* node, float x, float y, float w, float h) {
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSizeDelta({w, h});
    node->SetAnchoredPosition({x, -y});
    return node;
}

// A rounded pill drawn in code, sliced like the game's bubbles and buttons.
SpritePtr Pill() {
    constexpr int size = 48;
    SurfacePtr s =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = std::max(0.0f, std::abs(x + 0.5f - r) - 2);
            const float dy = std::max(0.0f, std::abs(y + 0.5f - r) - 2);
            const float cover = std::clamp(r - 2 - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            Uint8* p = pixels + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(255 * cover);
        }
    }
    return MakeSprite("Pill", std::move(s));
}

// A night sky picture stretched over the canvas, as a chat background is.
SpritePtr Sky() {
    constexpr int w = 270;
    constexpr int h = 480;
    SurfacePtr s =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    auto* pixels = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8* p = pixels + y * s->pitch + x * 4;
            const float t = static_cast<float>(y) / h;
            const bool star = (x * 7919 + y * 104729) % 997 == 0;
            p[0] = star ? 240 : static_cast<Uint8>(20 + 10 * t);
            p[1] = star ? 230 : static_cast<Uint8>(26 + 14 * t);
            p[2] = star ? 200 : static_cast<Uint8>(42 + 30 * t);
            p[3] = 255;
        }
    }
    return MakeSprite("Sky", std::move(s));
}

Image* Bubble(Node& parent, const SpritePtr& pill, const char* text, float x, float y, float w,
              Color color) {
    auto* bubble = Place(parent.Add<Image>("Bubble"), x, y, w, 120);
    bubble->SetSprite(pill);
    bubble->SetType(Image::Type::Sliced);
    bubble->SetBorder({22, 22, 22, 22});
    bubble->SetColor(color);
    auto* label = bubble->Add<Text>("Text", text);
    label->FillParent();
    label->SetSizeDelta({-72, -40});
    label->SetFontSize(44);
    label->SetColor(Color::FromBytes(242, 244, 248));
    label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    return bubble;
}

// A chat screen waiting at a choice: a background, a title, messages and three answers.
struct ChatScreen {
    std::vector<Image*> answers;
    Image* background = nullptr;

    explicit ChatScreen(Scene& scene) {
        Node& main = scene.MainLayer();
        const SpritePtr pill = Pill();
        background = main.Add<Image>("Background");
        background->FillParent();
        background->SetSprite(Sky());
        auto* bar = Place(main.Add<Image>("TitleBar"), 0, 0, 1080, 160);
        bar->SetColor(Color::FromBytes(30, 39, 64));
        auto* title = Place(bar->Add<Text>("Title", "Chapter 1 - The harbour"), 40, 40, 1000, 90);
        title->SetFontSize(56);
        title->SetColor(Color::FromBytes(255, 198, 107));
        const char* lines[] = {"The lanterns went out one by one.", "Did you see that?",
                               "Someone is on the pier.", "Stay where you are."};
        for (int i = 0; i < 4; ++i) {
            const bool mine = i % 2 == 1;
            Bubble(main, pill, lines[i], mine ? 340 : 60, 260 + i * 170.0f, 680,
                   mine ? Color::FromBytes(242, 180, 90) : Color::FromBytes(46, 58, 92));
        }
        const char* choices[] = {"Go down to the pier", "Call the harbour master", "Wait"};
        for (int i = 0; i < 3; ++i) {
            answers.push_back(Bubble(main, pill, choices[i], 90, 1300 + i * 150.0f, 900,
                                     Color::FromBytes(128, 128, 128)));
        }
    }

    // The answers' colour swings between the pulse colour and their own, as at a choice.
    void Pulse(Scene& scene) {
        for (Image* answer : answers) {
            const Color from{0.5f, 0.5f, 0.5f, 1};
            const Color to = Color::FromBytes(242, 154, 74);
            auto t = std::make_shared<float>(0.0f);
            scene.Tweens()
                .To(
                    answer, [t] { return *t; },
                    [t, answer, from, to](const float& v) {
                        *t = v;
                        answer->SetColor({from.r + (to.r - from.r) * v,
                                          from.g + (to.g - from.g) * v,
                                          from.b + (to.b - from.b) * v, 1});
                    },
                    1.0f, 1.0)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
};

// One frame of the chat screen in which a small dot moves, drawn into a target of the
// window's size: only what changed (state.range(1) == 1) or the whole canvas (0).
void SmallChangeFrame(benchmark::State& state) {
    AssetDirectory::SetRoot(LF_ASSETS_DIR);
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    const bool partial = state.range(1) == 1;
    Scene scene(SceneClock::Manual);
    ChatScreen screen(scene);
    const int width = static_cast<int>(std::lround(1080 * scale));
    const int height = static_cast<int>(std::lround(1920 * scale));
    OffscreenCanvas target(width, height);
    target.Painter().SetTarget(scale, {0, 0}, {0, 0, width, height});
    IncrementalDrawer drawer(target.Painter(), Color::FromBytes(20, 26, 42));
    auto* dot = Place(scene.MainLayer().Add<Image>("Dot"), 508, 1100, 64, 64);
    dot->SetSprite(Pill());
    dot->SetColor(Color::FromBytes(255, 198, 107));
    scene.RunFrames(1);
    drawer.Draw(scene.Root());
    std::int64_t pixels = 0;
    int step = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(step++) * 0.2f;
        dot->SetAnchoredPosition({508 + 40 * std::cos(angle), -1100 + 40 * std::sin(angle)});
        scene.RunFrames(1);
        if (!partial) drawer.Invalidate();
        pixels += drawer.Draw(scene.Root()).Area();
        benchmark::DoNotOptimize(target.Pixels().pixels);
    }
    state.counters["redrawnPixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.SetLabel(partial ? "what changed" : "whole canvas");
}

BENCHMARK(SmallChangeFrame)
    ->ArgNames({"scale%", "partial"})
    ->Args({50, 1})
    ->Args({50, 0})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);

// Prints the figures as the console does, then each partial frame over the whole one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* scale : {"50", "100"}) {
            const std::string base = std::string("SmallChangeFrame/scale%:") + scale;
            const double partial = times[base + "/partial:1"];
            const double whole = times[base + "/partial:0"];
            if (whole > 0) {
                std::printf("a dot moving, scale %s%%: what changed / whole canvas = %.3f\n", scale,
                            partial / whole);
            }
        }
    }
    std::map<std::string, double> times;
};

int ShowWindow(const std::string& name, double seconds) {
    AssetDirectory::SetRoot(LF_ASSETS_DIR);
    if (name != "still" && name != "pulse") {
        std::fprintf(stderr, "render_bench: --window takes still or pulse\n");
        return 2;
    }
    Scene scene(SceneClock::Real);
    ChatScreen screen(scene);
    if (name == "pulse") screen.Pulse(scene);
    WindowOptions options;
    options.title = "Lanternfall - " + name + " screen";
    WindowHost host(scene, options);
    std::printf("render_bench: %s screen in a %s window; close it to end\n", name.c_str(),
                host.RendererName());
    std::fflush(stdout);
    // A still screen runs no frame to count time in: the close comes from outside, as a
    // player's would.
    std::thread closer;
    if (seconds > 0) {
        closer = std::thread([seconds] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
    }
    host.Run();
    if (closer.joinable()) closer.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            double seconds = 0;
            for (int j = 1; j + 1 < argc; ++j)
                if (std::strcmp(argv[j], "--seconds") == 0) seconds = std::atof(argv[j + 1]);
            return ShowWindow(argv[i + 1], seconds);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
