// The game in a window: the loading screen, and after a tap the chat. The mouse is the finger,
// Escape the back key, Ctrl+Q quits (the autosave runs as the window closes).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/Programs.h"
#include "platform/app/Scene.h"
#include "platform/app/WindowHost.h"
#include "platform/render/OffscreenCanvas.h"
#include "ui/GameScene.h"

namespace App {

namespace {

// With LANTERNFALL_TIMING set, the moment the first frame is on screen, as wall-clock
// seconds, so a script can measure the launch from before it started the program.
void ReportFirstFrame() {
    const char* timing = std::getenv("LANTERNFALL_TIMING");
    if (!timing || timing[0] == '\0') return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "lanternfall: first frame presented at %.6f\n",
                 std::chrono::duration<double>(now).count());
}

}  // namespace

int RunGameWindow(const CommandLine& line) {
    try {
        ApplyLanguage(line);
        Platform::Scene scene(Platform::SceneClock::Real);
        Corvane::UI::GameScene game(scene);
        game.Start();
        Platform::WindowOptions options;
        options.title = "Lanternfall";
        options.width = line.windowWidth;
        options.height = line.windowHeight;
        Platform::WindowHost host(scene, options);
        bool first = true;
        host.Run([&] {
            if (first) {
                first = false;
                ReportFirstFrame();
            }
            // With --frames the window closes by itself: handy under a virtual display.
            if (line.frames > 0 && scene.Loop().FrameCount() >= static_cast<unsigned>(line.frames))
                scene.Quit();
        });
        if (line.screenshot) {
            Platform::OffscreenCanvas frame;
            frame.Draw(scene.Root());
            if (!frame.SavePng(*line.screenshot)) return 1;
            std::printf("screenshot: %s\n", line.screenshot->c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall: %s\n", e.what());
        return 1;
    }
}

}  // namespace App
