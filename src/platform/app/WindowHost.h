#pragma once
// Shows a scene in a resizable SDL window: the canvas scaled to fit and letterboxed, at most
// 60 frames a second, no frames while minimised or unfocused, and none while nothing waits
// for one (the loop sleeps until an event or the scene's next timer; see HostLoop). Run()
// returns once the scene has quit (window closed, Ctrl+Q, or the game asked to).
//
// The window is drawn by SDL's software renderer into the window's own surface, which keeps
// its pixels between frames: a frame redraws and presents only the parts of the canvas that
// changed (IncrementalDrawer), and a frame that changed nothing presents nothing. A GPU
// renderer would have to draw and present the whole window every frame, and under a virtual
// display it is the CPU that draws either way.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/app/EventSource.h"
#include "platform/app/HostLoop.h"
#include "platform/app/SdlEventTranslator.h"
#include "platform/render/IncrementalDrawer.h"
#include "platform/render/SdlPainter.h"

namespace Platform {

class Scene;

struct WindowOptions {
    std::string title;  // the program names its windows
    int width = 540;
    int height = 960;
    Color background{0, 0, 0, 1};  // the canvas under everything
    Color bars{0, 0, 0, 1};        // the letterbox
    int framesPerSecond = 60;
};

class WindowHost {
public:
    // Raises std::runtime_error when SDL cannot open the window.
    WindowHost(Scene& scene, WindowOptions options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs frames until the scene quits; afterFrame runs after each frame that ran.
    void Run(const std::function<void()>& afterFrame = {});
    // Draws what changed since the last Draw and presents it (everything the first time and
    // after the window changed).
    void Draw();
    // Target pixels presented by the last Draw; none when nothing had changed.
    const DirtyRegion& Presented() const { return _drawer->Redrawn(); }

    SDL_Window* Window() const { return _window; }
    const CanvasFit& Fit() const { return _translator.Fit(); }
    const char* RendererName() const;

private:
    // The SDL event queue as the loop's event source: sleeps in SDL_WaitEventTimeout.
    class SdlEvents final : public EventSource {
    public:
        explicit SdlEvents(SdlEventTranslator& translator) : _translator(translator) {}
        bool WaitAndHandle(Micros timeout) override;
        // Whether an event since the last call resized, exposed or brought back the window.
        bool TakeWindowChanged();

    private:
        void Handle(const SDL_Event& event);
        SdlEventTranslator& _translator;
        bool _windowChanged = false;
    };

    void UpdateSize();

    Scene& _scene;
    WindowOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
    std::unique_ptr<IncrementalDrawer> _drawer;
    bool _wholeWindow = true;
    bool _keepsPixels = true;
    SdlEventTranslator _translator;
    SdlEvents _events{_translator};
    RealClock _wall;
    HostLoop _loop;
};

}  // namespace Platform
