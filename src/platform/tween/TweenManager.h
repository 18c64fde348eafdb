#pragma once
// Makes and steps every tween of a scene. It advances each running tween once a frame, in
// the frame loop's Update phase, by the frame's DeltaTime and in the order the tweens were
// made. A tween made during a frame first moves in the next one (the frame's time had passed
// before it existed); at the end of the frame it was made in it shows its start state, so a
// start callback that places a panel does so before the panel is first drawn.
//
// A target is any pointer the caller uses as a key, usually the node whose property is
// tweened; the manager never dereferences it. Whatever frees a target calls
// KillTargetEverywhere first (a UI node does so as it goes), so that no setter of a tween
// left behind writes into freed memory. Managers live and are used on the main thread only.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/routine/FrameLoop.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform {

class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // clang-format off
    // Tweens a property from its value at the start to `end` over `seconds`, through a
    // getter and a setter. The value's type is the getter's, so `end` may be a braced list.
    template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get&>>>
        requires std::invocable<Get&>
    Tween To(const void* target, Get getter, Set setter, std::type_identity_t<T> end,
             double seconds);

    // The same with an object's getter and setter member functions; the object is the
    // target: To(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, {0, 0}, 0.85).
    template <class Obj, class Get, class Set,
              class T = std::remove_cvref_t<std::invoke_result_t<Get, Obj*>>>
        requires std::is_member_function_pointer_v<Get> && std::is_member_function_pointer_v<Set>
    Tween To(Obj* object, Get getter, Set setter, std::type_identity_t<T> end, double seconds);

    // An angle in degrees; Beyond360 turns exactly as far as asked, Shortest the short way.
    template <class Get, class Set>
        requires std::invocable<Get&>
    Tween Rotate(const void* target, Get getter, Set setter, float endDegrees, double seconds,
                 RotateMode mode = RotateMode::Beyond360);
    // clang-format on

    Sequence MakeSequence();

    // Kills every tween of the target, and every sequence holding one; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // Kills the target's tweens, without completing them, in every manager that exists: the
    // hook of whatever frees a target, which cannot know which managers tweened it.
    static void KillTargetEverywhere(const void* target);
    bool IsTweening(const void* target) const;
    // Tweens and sequences that run at the top level (not inside a sequence).
    std::size_t RunningCount() const;

    FrameLoop& Loop() const { return _loop; }

private:
    template <class T>
    Tween Add(const void* target, std::function<T()> getter, std::function<void(const T&)> setter,
              T end, double seconds, RotateMode mode);
    void Register(std::shared_ptr<TweenCore> core);
    void Update();
    void ShowStarts();
    void RequestFrameWhilePlaying();
    void RunGuarded(const std::shared_ptr<TweenCore>& core, const std::function<void()>& step);
    void Sweep();
    std::vector<std::shared_ptr<TweenCore>> Matching(const void* target) const;

    FrameLoop& _loop;
    int _updateId = 0;
    int _lateId = 0;
    int _stepping = 0;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

template <class T>
Tween TweenManager::Add(const void* target, std::function<T()> getter,
                        std::function<void(const T&)> setter, T end, double seconds,
                        RotateMode mode) {
    auto core = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter),
                                                   std::move(end), SecondsToMicros(seconds));
    core->target = target;
    core->rotateMode = mode;
    Tween handle{std::weak_ptr<TweenCore>(core)};
    Register(std::move(core));
    return handle;
}

// clang-format off
template <class Get, class Set, class T>
    requires std::invocable<Get&>
Tween TweenManager::To(const void* target, Get getter, Set setter, std::type_identity_t<T> end,
                       double seconds) {
    return Add<T>(target, std::function<T()>(std::move(getter)),
                  std::function<void(const T&)>(std::move(setter)), std::move(end), seconds,
                  RotateMode::Beyond360);
}

template <class Obj, class Get, class Set, class T>
    requires std::is_member_function_pointer_v<Get> && std::is_member_function_pointer_v<Set>
Tween TweenManager::To(Obj* object, Get getter, Set setter, std::type_identity_t<T> end,
                       double seconds) {
    return Add<T>(object,
                  std::function<T()>([object, getter] { return std::invoke(getter, object); }),
                  std::function<void(const T&)>(
                      [object, setter](const T& value) { std::invoke(setter, object, value); }),
                  std::move(end), seconds, RotateMode::Beyond360);
}

template <class Get, class Set>
    requires std::invocable<Get&>
Tween TweenManager::Rotate(const void* target, Get getter, Set setter, float endDegrees,
                           double seconds, RotateMode mode) {
    return Add<float>(target, std::function<float()>(std::move(getter)),
                      std::function<void(const float&)>(std::move(setter)), endDegrees, seconds,
                      mode);
}
// clang-format on

}  // namespace Platform
