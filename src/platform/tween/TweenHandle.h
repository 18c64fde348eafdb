#pragma once
// What a caller keeps of a tween or a sequence: a weak handle. The manager owns every tween;
// once a tween has ended (completed or killed) its handle does nothing and reports it is no
// longer running, so handles may be kept as long as one likes. The setters return the
// handle, so a tween is described in one expression; set them before the first frame after
// the tween was made, and before the tween is placed in a sequence.
#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace Platform {

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // Not yet completed or killed; paused and waiting tweens are running. A tween inside a
    // sequence runs as long as the sequence.
    bool IsRunning() const;
    // Running and not paused.
    bool IsPlaying() const;

    Self& SetEase(Ease ease);
    Self& SetDelay(double seconds);
    // count -1 loops without end.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // The key that the manager's Kill(target) finds this tween by.
    Self& SetTarget(const void* target);
    // When the delay is over and the tween first moves.
    Self& OnStart(std::function<void()> callback);
    // After every change of the value.
    Self& OnUpdate(std::function<void()> callback);
    // Once, at the end: also when completed early, never when killed without completing.
    Self& OnComplete(std::function<void()> callback);

    // Ends the tween where it is; with complete, jumps to the end value first and runs the
    // completion callbacks. A tween inside a sequence is driven by it and ignores these.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // The core for the library's own use (placing in a sequence).
    std::shared_ptr<TweenCore> Core() const { return _core.lock(); }

protected:
    Self& Me() { return static_cast<Self&>(*this); }
    // The core when it still runs at the top level, where it takes orders.
    std::shared_ptr<TweenCore> Controllable() const;
    // The core while its length may still change: not started, not placed in a sequence
    // (which has measured it).
    std::shared_ptr<TweenCore> Adjustable() const;

    std::weak_ptr<TweenCore> _core;
};

}  // namespace Platform
