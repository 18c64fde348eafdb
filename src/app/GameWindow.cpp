// The game in a window: the loading screen, and after a tap the chat. The mouse is the finger,
// Escape the back key, Ctrl+Q quits (the autosave runs as the window closes).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/HotReload.h"
#include "app/Programs.h"
#include "platform/app/Scene.h"
#include "platform/app/WindowHost.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/OffscreenCanvas.h"
#include "ui/GameScene.h"
#include "ui/GameTestUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/RootUIComponent.h"

namespace App {

namespace {

// With LANTERNFALL_TIMING set, the moments the first frame is on screen and the continue
// line shows, as wall-clock seconds, so a script can measure the launch from before it
// started the program.
void ReportMoment(const char* what) {
    const char* timing = std::getenv("LANTERNFALL_TIMING");
    if (!timing || timing[0] == '\0') return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "lanternfall: %s at %.6f\n", what,
                 std::chrono::duration<double>(now).count());
}

}  // namespace

int RunGameWindow(const CommandLine& line) {
    try {
        ApplyLanguage(line);
        std::unique_ptr<HotReload> reload;
        if (!line.contentDir.empty()) {
            std::string error;
            reload = HotReload::Prepare(line.contentDir, Platform::AssetDirectory::Root(), error);
            if (!reload) {
                std::fprintf(stderr, "lanternfall: %s\n", error.c_str());
                return 1;
            }
            Platform::AssetDirectory::SetRoot(reload->AssetFolder());
        }
        ApplyWarp(line);
        Platform::Scene scene(Platform::SceneClock::Real);
        // Gone before the scene is, whichever way this ends.
        struct Detach {
            HotReload* reload;
            ~Detach() {
                if (reload) reload->Detach();
            }
        } detach{reload.get()};
        // The loading screen is on screen first; the rest of the game is made, and the
        // start-up run, in the frame after it.
        Corvane::UI::GameScene game(scene, Corvane::UI::GameScene::Build::LoadingScreenFirst);
        Platform::WindowOptions options;
        options.title = "Lanternfall";
        options.width = line.windowWidth;
        options.height = line.windowHeight;
        Platform::WindowHost host(scene, options);
        if (reload) reload->Attach(scene);
        bool first = true;
        bool ready = false;
        host.Run([&] {
            if (first) {
                first = false;
                ReportMoment("first frame presented");
                game.Start();
                if (Corvane::UI::GameTestUIComponent::IsAllowed(line.dev)) game.AddTestConsole();
            }
            if (!ready && game.Root().loadingUIComponent->IsInteractable()) {
                ready = true;
                ReportMoment("continue line shown");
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
