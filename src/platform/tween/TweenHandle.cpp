/*
 * Carries out the calls that tween and sequence handles share, each by locking the weak core and
 * doing nothing when it is gone. How much a call may do depends on how it gets the core: ease,
 * target and callbacks need only a live one, delay and loops go through Adjustable, and Kill,
 * Pause and Play through Controllable.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform {

template <class Self>
bool TweenHandle<Self>::IsRunning() const {
    const auto core = _core.lock();
    return core && !core->Halted();
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const auto core = _core.lock();
    if (!core || core->Halted()) return false;
    // A pause anywhere up the chain of parents holds this tween too.
    for (const TweenCore* c = core.get(); c; c = c->parent) {
        if (c->paused) return false;
    }
    return true;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    // Accepted even after placing, since easing does not alter the length a parent has measured.
    if (auto core = _core.lock()) core->ease = ease;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(double seconds) {
    if (auto core = Adjustable()) {
        core->delay = seconds > 0 ? SecondsToMicros(seconds) : 0;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    if (auto core = Adjustable()) {
        // Any negative count means endless; 0 is kept, but Span still counts it as one pass.
        core->loops = count < 0 ? -1 : count;
        core->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (auto core = _core.lock()) core->target = target;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    if (auto core = _core.lock()) core->onStart = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (auto core = _core.lock()) core->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (auto core = _core.lock()) core->onComplete = std::move(callback);
    return Me();
}

template <class Self>
std::shared_ptr<TweenCore> TweenHandle<Self>::Adjustable() const {
    auto core = _core.lock();
    // A parent has stored the span, so a new delay or loop count would no longer fit it.
    if (!core || core->Started() || core->parent) return nullptr;
    return core;
}

template <class Self>
std::shared_ptr<TweenCore> TweenHandle<Self>::Controllable() const {
    auto core = _core.lock();
    if (!core || core->ended || core->parent) return nullptr;
    return core;
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    // Held while the completion callbacks run, which may drop the last other owner.
    const auto core = Controllable();
    if (!core) return;
    if (complete) core->Finish();
    // Without complete this flag alone ends the tween, and OnComplete does not run; after Finish
    // it is normally set already.
    core->ended = true;
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (auto core = Controllable()) core->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (auto core = Controllable()) core->paused = false;
}

// The header only declares these members, so a handle of another type would need its own line here
// to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace Platform
