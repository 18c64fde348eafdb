#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace Platform {

Micros TweenCore::Span() const {
    const Micros duration = Duration();
    if (duration <= 0) return delay;
    if (loops < 0) return Forever;
    const Micros passes = std::max(loops, 1);
    if (duration >= (Forever - delay) / passes) return Forever;
    return delay + duration * passes;
}

bool TweenCore::Halted() const {
    for (const TweenCore* core = this; core; core = core->parent) {
        if (core->ended) return true;
    }
    return false;
}

void TweenCore::Advance(Micros delta) {
    const Micros span = Span();
    MoveTo(delta >= span - _position ? span : _position + delta);
}

void TweenCore::MoveTo(Micros position) {
    if (Halted()) return;
    const Micros span = Span();
    position = std::clamp<Micros>(position, 0, span);
    if (_rendered && position == _position) return;
    _position = position;
    if (position < delay) {
        // Only a sequence playing backwards takes a started tween back into its delay.
        if (_started) Render(0, Duration(), false);
        return;
    }
    if (!StartOnce()) return;
    const Micros duration = Duration();
    const bool finished = position >= span && span != Forever;
    int pass = 0;
    Micros time = duration;
    if (duration > 0 && !finished) {
        pass = static_cast<int>(
            std::min<Micros>((position - delay) / duration, std::numeric_limits<int>::max()));
        time = (position - delay) % duration;
    } else if (duration > 0) {
        pass = std::max(loops, 1) - 1;
    }
    if (pass > _pass) {
        CrossPasses(_pass, pass);
        if (Halted()) return;
    }
    _pass = pass;
    if (!Show(time, duration, IsBackwards(pass))) return;
    if (finished) Complete();
}

void TweenCore::Finish() {
    if (Halted()) return;
    if (!Endless()) {
        MoveTo(Span());
        // Already at the end, as when a tween completes itself from its own update.
        if (!Halted() && !_completed) Complete();
        return;
    }
    if (!StartOnce()) return;
    if (!Show(Duration(), Duration(), false)) return;
    Complete();
}

bool TweenCore::StartOnce() {
    if (_started) return true;
    _started = true;
    if (onStart) onStart();
    if (Halted()) return false;
    Begin();
    return true;
}

bool TweenCore::Show(Micros time, Micros duration, bool backwards) {
    Render(time, duration, backwards);
    _rendered = true;
    if (Halted()) return false;
    if (onUpdate) onUpdate();
    return !Halted();
}

void TweenCore::Complete() {
    if (_completed) return;
    _completed = true;
    // A top-level tween has ended before its callback runs, so the callback sees it ended
    // and may start a new tween on the same property.
    if (!parent) ended = true;
    if (onComplete) onComplete();
}

void TweenCore::Rewind() {
    if (!_started) return;
    _position = 0;
    _pass = 0;
    _completed = false;
    RewindContent();
}

}  // namespace Platform
