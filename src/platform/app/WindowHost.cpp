#include "platform/app/WindowHost.h"

#include <climits>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/app/Scene.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/SdlConvert.h"
#include "platform/render/OffscreenCanvas.h"

namespace Platform {

WindowHost::WindowHost(Scene& scene, WindowOptions options)
    : _scene(scene),
      _options(std::move(options)),
      _translator(scene),
      _loop(scene, _events, _wall, _options.framesPerSecond) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, _options.width, _options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // No vsync: the pacer caps the rate, the same way on every renderer.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    UpdateSize();
    Log::Info(std::string("window renderer: ") + RendererName());
}

WindowHost::~WindowHost() {
    _painter.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* WindowHost::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0) return "unknown";
    return info.name;
}

void WindowHost::UpdateSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Events come in window coordinates, drawing in output pixels; they differ on high-DPI.
    int windowWidth = width;
    int windowHeight = height;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    _translator.SetWindowSize(windowWidth, windowHeight);
    const CanvasFit output = FitCanvas(width, height);
    Screen::SetSize(output.viewport.width, output.viewport.height);
    _painter->SetTarget(
        output.scale,
        {static_cast<float>(output.viewport.x), static_cast<float>(output.viewport.y)},
        output.viewport);
}

void WindowHost::SdlEvents::Handle(const SDL_Event& event) {
    if (_translator.Handle(event)) _windowChanged = true;
}

bool WindowHost::SdlEvents::WaitAndHandle(Micros timeout) {
    bool any = false;
    SDL_Event event;
    if (timeout != 0) {
        const RealClock clock;
        // SDL waits in whole milliseconds; the rest of a timed wait is slept below.
        const Micros wholeMillis = timeout / 1000;
        if (timeout < 0 || wholeMillis > 0) {
            const int millis =
                timeout < 0 ? -1 : static_cast<int>(std::min<Micros>(wholeMillis, INT_MAX));
            if (SDL_WaitEventTimeout(&event, millis)) {
                Handle(event);
                any = true;
            }
        }
        const Micros rest = timeout - clock.Read();
        if (!any && timeout > 0 && rest > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(rest));
    }
    while (SDL_PollEvent(&event)) {
        Handle(event);
        any = true;
    }
    return any;
}

bool WindowHost::SdlEvents::TakeWindowChanged() {
    return std::exchange(_windowChanged, false);
}

void WindowHost::Draw() {
    const SDL_Color bars = ToSdl(_options.bars);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(_renderer);
    DrawCanvasTree(*_painter, _scene.Root(), _options.background);
    SDL_RenderPresent(_renderer);
}

void WindowHost::Run(const std::function<void()>& afterFrame) {
    Draw();
    while (!_scene.QuitRequested()) {
        const bool ran = _loop.Step();
        if (_scene.QuitRequested()) break;
        const bool changed = _events.TakeWindowChanged();
        if (changed) UpdateSize();
        if (ran && afterFrame) afterFrame();
        if ((ran || changed) && !_scene.IsMinimised()) Draw();
    }
}

}  // namespace Platform
