// The window host on SDL's dummy video driver: a real window and event queue, no display.
#include "platform/app/WindowHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/PushButton.h"

namespace Platform {
namespace {

// Something on screen that moves in every frame (a spinner), so frames come one after
// another as in a game that plays; a still scene would run none until an event.
Routine MoveForever() {
    while (true) co_await NextFrame{};
}

void Push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

TEST(WindowHost, RunsFramesTakesClicksInWindowPixelsAndEndsOnQuitAfterFocusLost) {
    Scene scene(SceneClock::Real);
    // The right half of the canvas is one button.
    auto* button = scene.MainLayer().Add<PushButton>("Button");
    button->SetAnchors({0.5f, 0}, {1, 1});
    button->SetSizeDelta({0, 0});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    std::vector<std::string> events;
    scene.onFocusLost.AddListener([&] { events.push_back("focus lost"); });
    scene.onQuit.AddListener([&] { events.push_back("quit"); });

    RoutineRunner spinner(scene.Loop());
    spinner.Start(MoveForever());

    WindowOptions options;
    options.width = 540;
    options.height = 960;
    WindowHost host(scene, options);
    EXPECT_FLOAT_EQ(host.Fit().scale, 0.5f);
    int frames = 0;
    host.Run([&] {
        ++frames;
        if (frames == 2) {
            Push(SDL_MOUSEBUTTONDOWN, 400, 300);  // canvas x 800: on the button
            Push(SDL_MOUSEBUTTONUP, 400, 300);
            Push(SDL_MOUSEBUTTONDOWN, 100, 300);  // canvas x 200: beside it
            Push(SDL_MOUSEBUTTONUP, 100, 300);
        }
        if (frames == 4) Push(SDL_QUIT);
        ASSERT_LT(frames, 600) << "the window never quit";
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"focus lost", "quit"}));
}

void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

TEST(WindowHost, NoFrameRunsWhileFocusIsAwayAndTheTimeAwayIsNotEngineTime) {
    Scene scene(SceneClock::Real);
    RoutineRunner spinner(scene.Loop());
    spinner.Start(MoveForever());
    WindowHost host(scene, WindowOptions{});
    std::vector<bool> focusedAtFrame;
    std::vector<Micros> deltas;
    std::thread comeBack;
    host.Run([&] {
        focusedAtFrame.push_back(scene.IsFocused());
        deltas.push_back(scene.Loop().DeltaTime());
        if (deltas.size() == 2) {
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            // The player comes back 300 ms later, from outside the loop as the system would.
            comeBack = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            });
        }
        if (deltas.size() == 4) Push(SDL_QUIT);
    });
    comeBack.join();
    ASSERT_EQ(deltas.size(), 4u);
    for (bool focused : focusedAtFrame) EXPECT_TRUE(focused);
    // The first frame back follows the last one before by about a frame, not by 300 ms.
    EXPECT_LT(deltas[2], 150'000);
}

TEST(WindowHost, PresentsTheWholeWindowFirstThenOnlyWhatChanged) {
    Scene scene(SceneClock::Real);
    auto* square = scene.MainLayer().Add<Image>("Square");
    square->SetAnchors({0, 1}, {0, 1});
    square->SetPivot({0, 1});
    square->SetSizeDelta({100, 100});
    square->SetAnchoredPosition({200, -400});
    RoutineRunner spinner(scene.Loop());
    spinner.Start(MoveForever());
    WindowHost host(scene, WindowOptions{});
    std::vector<std::int64_t> presented;  // by the draw before each frame's end
    host.Run([&] {
        presented.push_back(host.Presented().Area());
        if (presented.size() == 10) square->SetColor({1, 0, 0, 1});
        if (presented.size() == 12) Push(SDL_QUIT);
    });
    ASSERT_GE(presented.size(), 12u);
    EXPECT_EQ(presented[0], 540 * 960);  // the first draw
    // Once the window has settled (shown, exposed, focused: each a whole draw), nothing
    // moves on screen and nothing is presented.
    for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(presented[i], 0) << "frame " << i;
    // Then the recoloured square alone: 50 x 50 window pixels, and two around them.
    EXPECT_EQ(presented[10], 54 * 54);
    EXPECT_EQ(presented[11], 0);
}

TEST(WindowHost, AStillSceneRunsNoFrameUntilTheClickThatChangesIt) {
    Scene scene(SceneClock::Real);
    auto* button = scene.MainLayer().Add<PushButton>("Button");
    button->FillParent();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    WindowHost host(scene, WindowOptions{});
    int frames = 0;
    // The player clicks a while later and closes the window after that, from outside the
    // loop as the system would: nothing else asks for a frame in between.
    std::thread player([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Push(SDL_MOUSEBUTTONDOWN, 100, 100);
        Push(SDL_MOUSEBUTTONUP, 100, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Push(SDL_QUIT);
    });
    host.Run([&] { ++frames; });
    player.join();
    EXPECT_EQ(clicks, 1);
    // One frame takes the down, the next the up: two frames in 0.6 s, not thirty-six.
    EXPECT_LE(frames, 3);
    EXPECT_GE(frames, 1);
}

}  // namespace
}  // namespace Platform
