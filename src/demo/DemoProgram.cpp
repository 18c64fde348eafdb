#include "demo/DemoProgram.h"

#include <cstdio>
#include <exception>

#include "demo/DemoPresentation.h"
#include "demo/DemoUi.h"
#include "platform/app/Scene.h"
#include "platform/app/WindowHost.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/routine/RoutineRunner.h"

namespace App {
namespace {

bool SaveScreenshot(Platform::Scene& scene, const std::string& path) {
    Platform::OffscreenCanvas frame;
    frame.Draw(scene.Root());
    if (!frame.SavePng(path)) return false;
    std::printf("screenshot: %s\n", path.c_str());
    return true;
}

Platform::Routine EveryFrame() {
    while (true) co_await Platform::NextFrame{};
}

int RunHeadlessDemo(const CommandLine& line) {
    // The manual clock outruns worker threads: reads complete at once, the same every run.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Scene scene(Platform::SceneClock::Manual);
    DemoUi demo(scene);
    DemoPresentation presentation(scene, demo.Screen());
    // At least one frame, so what is saved has been through a whole update.
    scene.RunFrames(line.frames > 0 ? line.frames : 1);
    std::printf("demo-ui: ran %d frames headless\n", static_cast<int>(scene.Loop().FrameCount()));
    if (line.screenshot && !SaveScreenshot(scene, *line.screenshot)) return 1;
    return 0;
}

int RunWindowDemo(const CommandLine& line) {
    Platform::Scene scene(Platform::SceneClock::Real);
    DemoUi demo(scene);
    DemoPresentation presentation(scene, demo.Screen());
    Platform::WindowOptions options;
    options.title = "Lanternfall - widget demo";
    options.width = line.windowWidth;
    options.height = line.windowHeight;
    Platform::WindowHost host(scene, options);
    std::printf("demo-ui: window %dx%d, renderer %s; Escape is the back key, Ctrl+Q quits\n",
                line.windowWidth, line.windowHeight, host.RendererName());
    // A window runs no frame while its screen stands still; counted frames must come.
    Platform::RoutineRunner counter(scene.Loop());
    if (line.frames > 0) counter.Start(EveryFrame());
    host.Run([&] {
        // With --frames the window closes by itself: handy under a virtual display.
        if (line.frames > 0 && scene.Loop().FrameCount() >= static_cast<unsigned>(line.frames)) {
            scene.Quit();
        }
    });
    if (line.screenshot && !SaveScreenshot(scene, *line.screenshot)) return 1;
    return 0;
}

}  // namespace

int RunDemoUi(const CommandLine& line) {
    try {
        return line.headless ? RunHeadlessDemo(line) : RunWindowDemo(line);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall: %s\n", e.what());
        return 1;
    }
}

}  // namespace App
