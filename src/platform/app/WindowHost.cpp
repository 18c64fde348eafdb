#include "platform/app/WindowHost.h"

#include <climits>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/SdlConvert.h"

namespace Platform {

WindowHost::WindowHost(Scene& scene, WindowOptions options)
    : _scene(scene),
      _options(std::move(options)),
      _translator(scene),
      _loop(scene, _events, _wall, _options.framesPerSecond) {
    // The window's surface as plain memory that SDL sends to the display, never a texture of
    // a GPU renderer behind it: only such a surface keeps what is not redrawn, and opening
    // OpenGL alone would cost a tenth of a second at start-up.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    // No vsync: the pacer caps the rate.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    _drawer = std::make_unique<IncrementalDrawer>(*_painter, _options.background);
    // Another renderer (one forced through SDL_RENDER_DRIVER) may not keep its pixels
    // after a present: it draws the whole canvas in each frame that changed.
    _keepsPixels = std::string_view(RendererName()) == "software";
    UpdateSize();
    Log::Info(std::string("window renderer: ") + RendererName());
}

WindowHost::~WindowHost() {
    _drawer.reset();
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
    // The surface the software renderer draws into; a resize makes a new one.
    if (_keepsPixels) _painter->SetSurface(SDL_GetWindowSurface(_window));
    if (_wholeWindow || !_keepsPixels) {
        const SDL_Color bars = ToSdl(_options.bars);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, bars.r, bars.g, bars.b, bars.a);
        SDL_RenderClear(_renderer);
        _painter->Flush();
        _drawer->Invalidate();
    }
    const DirtyRegion& drawn = _drawer->Draw(_scene.Root());
    if (!_keepsPixels) {
        SDL_RenderPresent(_renderer);
    } else if (_wholeWindow) {
        SDL_UpdateWindowSurface(_window);
    } else if (!drawn.Empty()) {
        std::vector<SDL_Rect> rects;
        rects.reserve(drawn.Rects().size());
        for (const PixelRect& r : drawn.Rects()) rects.push_back(ToSdl(r));
        SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    }
    _wholeWindow = false;
}

void WindowHost::Run(const std::function<void()>& afterFrame) {
    Draw();
    while (!_scene.QuitRequested()) {
        const bool ran = _loop.Step();
        if (_scene.QuitRequested()) break;
        const bool changed = _events.TakeWindowChanged();
        if (changed) {
            // A new size is a new surface; an exposed window lost what the display showed.
            UpdateSize();
            _wholeWindow = true;
        }
        if (ran && afterFrame) afterFrame();
        if ((ran || changed) && !_scene.IsMinimised()) Draw();
    }
}

}  // namespace Platform
