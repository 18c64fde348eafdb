#pragma once
// The scene: the frame loop and its clock, the UI root with its layers, and the components
// that exist once, found by type. It also carries the app's life: focus lost and regained,
// minimised, the back key and quit. The same scene runs in a window on the real clock and
// headless on a manual clock; nothing in it knows which host shows it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/app/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/FrameClock.h"
#include "platform/routine/FrameLoop.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Event.h"
#include "platform/ui/InputSystem.h"

namespace Platform {

enum class SceneClock { Real, Manual };

class Scene {
public:
    // The new scene becomes the current one until it is destroyed.
    explicit Scene(SceneClock clock);
    // A scene on a clock kept elsewhere, which must outlive it: a host's test moves time by
    // hand and runs frames as a window would, not as a headless run does.
    explicit Scene(const FrameClock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene `Get` searches; NullReference when there is none. Tests forget it (and
    // every cached component) with ResetServicesForTests.
    static Scene& Current();
    static Scene* CurrentOrNull();

    FrameLoop& Loop() { return _loop; }
    // The scene's tweens, stepped before the UI is laid out in the same frame.
    TweenManager& Tweens() { return *_tweens; }
    // Engine time: stands still while the scene is paused.
    const FrameClock& Clock() const;
    bool IsHeadless() const { return _manual != nullptr; }
    // A scene nobody looks at (a headless playthrough): frames neither tick the tree's widgets
    // nor lay the whole tree out; a rectangle is still resolved when something reads it, and
    // destroyed nodes are still freed. Off by default.
    void SetDrawsNothing(bool drawsNothing) { _drawsNothing = drawsNothing; }
    bool DrawsNothing() const { return _drawsNothing; }

    // --- the UI ---
    // The root: main, transition, popup and overlay layers, drawn in that order.
    Canvas& Root() const { return *_canvas; }
    Node& MainLayer() const { return _canvas->MainLayer(); }
    Node& TransitionLayer() const { return _canvas->TransitionLayer(); }
    Node& PopupLayer() const { return _canvas->PopupLayer(); }
    Node& OverlayLayer() const { return _canvas->OverlayLayer(); }
    InputSystem& Input() { return *_input; }

    // Pointer input in screen space (canvas units, y down), handed to the input system at the
    // start of the next frame that runs, so handlers always run inside a frame. Dropped while
    // paused: a background app takes no taps.
    void PointerDown(Vec2 screenPosition, int pointerId = 0);
    void PointerMove(Vec2 screenPosition, int pointerId = 0);
    void PointerUp(Vec2 screenPosition, int pointerId = 0);
    void Wheel(Vec2 screenPosition, Vec2 notches);
    // The keyboard, handed over with the pointer input of the next frame that runs: a key
    // or typed text (UTF-8) goes to the widget that has the keyboard (a text field being
    // edited); a key that no widget takes goes to onKeyDown. Dropped while paused.
    void KeyDown(Key key);
    void TextInput(std::string utf8);
    Event<Key> onKeyDown;

    // --- components ---
    // Registers a component owned elsewhere; it unregisters itself when destroyed.
    void Register(Component& component);
    void Unregister(Component& component);
    // Makes a component that the scene owns and destroys (last made, first destroyed).
    template <class T, class... Args>
    T& Emplace(Args&&... args);
    // The first registered component that is a T, or null.
    template <class T>
    T* Find() const;
    std::size_t ComponentCount() const { return _components.size(); }

    // --- the app's life ---
    Event<> onFocusLost;
    Event<> onFocusRegained;
    // Runs once, after onFocusLost, before the host ends: the last chance to save.
    Event<> onQuit;
    // Runs at the start of the first frame after the back key went down. Like taps, a back
    // key that comes while paused is dropped.
    Event<> onBackKey;

    void SetFocused(bool focused);
    void SetMinimised(bool minimised);
    void PressBack();
    void Quit();

    bool IsFocused() const { return _focused; }
    bool IsMinimised() const { return _minimised; }
    // No frame runs while paused: engine time, routines and tweens stand still.
    bool IsPaused() const { return !_focused || _minimised; }
    bool QuitRequested() const { return _quit; }
    // The back key went down just before the current (or last) frame.
    bool BackKeyDown() const { return _backDown; }

    // --- frames ---
    // Runs one frame now unless paused; returns whether it ran.
    bool RunFrame();
    // The engine time of the next frame anything waits for: input that came, a routine's
    // wait, a request (FrameLoop::NextWake); Clock().Read() or earlier means at once. Nullopt
    // while paused or while nothing waits: a window then sleeps until the next event.
    std::optional<Micros> NextFrameTime() const;
    // Headless only: each step moves the manual clock by one frame (1/60 s) and runs a frame
    // unless paused, so these end after the given wall time even while paused.
    void RunFrames(int frames);
    void RunFor(double seconds);
    // Steps until the predicate holds (checked before each step) or maxSeconds have passed.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

private:
    class PausableClock;
    ManualClock& Manual();
    void StepManual();
    void BeginFrameInput();
    // Pointer and keyboard input in the order it came.
    struct PointerCommand {
        enum class Kind { Down, Move, Up, Wheel, KeyDown, TextInput } kind;
        Vec2 position;
        int pointerId = 0;
        Vec2 notches;
        Key key = Key::Enter;
        std::string text;
    };
    void Queue(PointerCommand command);

    Scene(std::unique_ptr<FrameClock> owned, const FrameClock* external);

    std::unique_ptr<FrameClock> _ownedSource;
    ManualClock* _manual = nullptr;
    std::unique_ptr<PausableClock> _clock;
    FrameLoop _loop;
    std::unique_ptr<TweenManager> _tweens;
    Scene* _previous = nullptr;
    std::unique_ptr<Canvas> _canvas;
    std::unique_ptr<InputSystem> _input;
    std::vector<PointerCommand> _pointerQueue;

    std::vector<Component*> _components;
    std::vector<std::unique_ptr<Component>> _owned;

    bool _focused = true;
    bool _minimised = false;
    bool _quit = false;
    bool _backPending = false;
    bool _backDown = false;
    bool _drawsNothing = false;
};

template <class T, class... Args>
T& Scene::Emplace(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "a scene holds components");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Register(ref);
    _owned.push_back(std::move(component));
    return ref;
}

template <class T>
T* Scene::Find() const {
    for (Component* component : _components) {
        if (auto* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
}

template <class T>
T* CachedComponent<T>::Search() {
    if (T* cached = Cached()) return cached;
    Scene* scene = Scene::CurrentOrNull();
    T* found = scene ? scene->Find<T>() : nullptr;
    if (!found) return nullptr;
    _instance = found;
    _epoch = ComponentEpoch();
    return found;
}

template <class T>
T& CachedComponent<T>::Get(std::string_view missingMessage) {
    if (T* found = Search()) return *found;
    throw NullReference(std::string(missingMessage));
}

template <class T>
T& CachedComponent<T>::Get() {
    if (T* found = Search()) return *found;
    throw NullReference();
}

}  // namespace Platform
