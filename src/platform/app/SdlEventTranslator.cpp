/*
 * Sorts each SDL event by type and passes it to the scene as a pointer, key, text, focus or quit
 * call. Positions first go through the canvas fit, so the window size must be kept current for
 * taps to land where they are drawn. A finger's pointer id is remembered from its down event to
 * its up event. The result tells the host only whether to redraw the window, not whether the event
 * was used.
 */
#include "platform/app/SdlEventTranslator.h"

#include "platform/app/Scene.h"

namespace Platform {

// Takes the size in the units that events use, which on a high-DPI screen differ from the
// renderer's output pixels. The size is kept beside the fit because finger events need it to turn
// fractions into positions.
void SdlEventTranslator::SetWindowSize(int width, int height) {
    _windowWidth = width;
    _windowHeight = height;
    _fit = FitCanvas(width, height);
}

bool SdlEventTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _scene.Quit();
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            _scene.SetFocused(false);
            return false;
        case SDL_APP_DIDENTERFOREGROUND:
            _scene.SetFocused(true);
            return true;
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_KEYDOWN:
            HandleKey(event.key);
            return false;
        case SDL_TEXTINPUT:
            _scene.TextInput(event.text.text);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const Vec2 p = _fit.WindowToCanvas(static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                _scene.PointerDown(p, 0);
            } else {
                _scene.PointerUp(p, 0);
            }
            return false;
        }
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so hovering sends nothing to the
            // scene.
            if (event.motion.which != SDL_TOUCH_MOUSEID &&
                (event.motion.state & SDL_BUTTON_LMASK)) {
                _scene.PointerMove(_fit.WindowToCanvas(static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y)),
                                   0);
            }
            return false;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            int x = 0;
            int y = 0;
            // The wheel turns at the mouse's current position, which is asked of SDL in window
            // coordinates like those of the button events.
            SDL_GetMouseState(&x, &y);
            float dy = event.wheel.preciseY;
            float dx = event.wheel.preciseX;
            // A flipped wheel reports its values with the opposite sign; negating both gives the
            // scene one convention, so a flipped -1 arrives as 1.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            _scene.Wheel(_fit.WindowToCanvas(static_cast<float>(x), static_cast<float>(y)),
                         {dx, dy});
            return false;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return false;
        default:
            return false;
    }
}

// Focus and minimising are separate flags in the scene, and either one pauses it: a restored
// window that still lacks focus stays paused. The events that return true are those after which
// the host measures the window again and repaints all of it.
bool SdlEventTranslator::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _scene.SetFocused(false);
            return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _scene.SetFocused(true);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _scene.SetMinimised(true);
            return false;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            _scene.SetMinimised(false);
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The host reads the renderer's output size, which may differ on high-DPI screens.
            return true;
        default:
            return false;
    }
}

// Nullopt sends the key on to the back and quit checks in HandleKey. F12 is listed here too, so it
// reaches the scene as an ordinary key.
std::optional<Key> SdlEventTranslator::EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

void SdlEventTranslator::HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // A held Backspace or arrow repeats, as in any text field; nothing else does.
    if (const std::optional<Key> editing = EditingKey(key)) {
        // Of the keys mapped above only F12 is held back on repeat; Enter, Home and End repeat
        // along with the arrows.
        if (!event.repeat || *editing != Key::F12) _scene.KeyDown(*editing);
        return;
    }
    // Holding Escape or the back key therefore goes back once.
    if (event.repeat) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        _scene.PressBack();
    } else if (key == SDLK_q && (event.keysym.mod & KMOD_CTRL)) {
        _scene.Quit();
    }
}

void SdlEventTranslator::HandleFinger(const SDL_TouchFingerEvent& event) {
    // Finger positions are fractions of the window.
    const Vec2 p = _fit.WindowToCanvas(event.x * static_cast<float>(_windowWidth),
                                       event.y * static_cast<float>(_windowHeight));
    if (event.type == SDL_FINGERDOWN) {
        _scene.PointerDown(p, PointerIdOf(event.fingerId, false));
    } else if (event.type == SDL_FINGERMOTION) {
        // The check comes first because operator[] on an unknown finger would insert id 0, which
        // is the mouse's. Moves and lifts of a finger whose press was not seen are dropped.
        if (_fingers.contains(event.fingerId)) _scene.PointerMove(p, _fingers[event.fingerId]);
    } else if (_fingers.contains(event.fingerId)) {
        _scene.PointerUp(p, PointerIdOf(event.fingerId, true));
    }
}

// Finds the finger's id, or gives a new finger one more than the highest in use. With fingers 1
// and 2 down, lifting 1 and touching again gives 3; once all are lifted, numbering starts at 1
// again.
int SdlEventTranslator::PointerIdOf(SDL_FingerID finger, bool release) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) {
        int id = 1;
        for (const auto& [f, used] : _fingers) {
            if (used >= id) id = used + 1;
        }
        it = _fingers.emplace(finger, id).first;
    }
    // Copied before the erase, which makes the iterator invalid.
    const int id = it->second;
    if (release) _fingers.erase(it);
    return id;
}

}  // namespace Platform
