#pragma once
// Turns SDL's events into the scene's: mouse and touch into pointers in canvas units, Escape
// and the Android back key into the back key, window focus and minimising into pause,
// window close and Ctrl+Q into quit (focus lost first, so a save on quit sees a paused game),
// the text input and the editing keys into the scene's keyboard.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/app/CanvasFit.h"
#include "platform/ui/KeyboardTarget.h"

namespace Platform {

class Scene;

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(Scene& scene) : _scene(scene) {}

    // The window's size in pixels (as the renderer draws it) and the fit of the canvas in it.
    void SetWindowSize(int width, int height);
    const CanvasFit& Fit() const { return _fit; }

    // Returns true when the event changed the window's size or showed it again, so the host
    // draws even if no frame runs.
    bool Handle(const SDL_Event& event);

private:
    bool HandleWindow(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    static std::optional<Key> EditingKey(SDL_Keycode key);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    int PointerIdOf(SDL_FingerID finger, bool release);

    Scene& _scene;
    CanvasFit _fit = FitCanvas(CanvasWidth, CanvasHeight);
    int _windowWidth = CanvasWidth;
    int _windowHeight = CanvasHeight;
    // Touch fingers get pointer ids 1, 2, ...; the mouse is pointer 0.
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace Platform
