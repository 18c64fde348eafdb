/*
 * Turns building calls made in seconds on a weak handle into placements on the core's time line.
 * Each building call first asks Building for the core, which it gets only while the sequence may
 * still change; otherwise the time line stays as it is. The handle comes back either way, so a
 * chain of calls carries on after a refused step.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace Platform {

namespace {

enum Placement { AtEnd, WithLast, AtTime };

}  // namespace

std::shared_ptr<SequenceCore> Sequence::Building() const {
    // The cast is unchecked: it relies on a sequence handle holding nothing but a SequenceCore. An
    // expired handle gives null without a warning.
    auto core = std::static_pointer_cast<SequenceCore>(_core.lock());
    if (!core) return nullptr;
    if (!core->CanBuild()) {
        Log::Warning("A sequence that has started, ended or been placed cannot be changed");
        return nullptr;
    }
    return core;
}

void Sequence::Place(double atSeconds, int how, const std::shared_ptr<TweenCore>& tween) {
    const auto sequence = Building();
    if (!sequence || !tween) return;
    // The core tests this again and drops the tween silently; asking here is what gets the refusal
    // logged.
    if (!sequence->CanAdd(*tween)) {
        Log::Warning("Only a tween that has not started and is in no sequence can be placed");
        return;
    }
    switch (how) {
        case AtEnd:
            sequence->Append(tween);
            break;
        case WithLast:
            sequence->Join(tween);
            break;
        default:
            sequence->Insert(SecondsToMicros(atSeconds), tween);
            break;
    }
}

Sequence& Sequence::Append(const Tween& tween) {
    Place(0, AtEnd, tween.Core());
    return *this;
}

// Placing gives the inner sequence a parent, after which its own Building refuses changes, so fill
// it before this call.
Sequence& Sequence::Append(const Sequence& sequence) {
    Place(0, AtEnd, sequence.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Place(0, WithLast, tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Sequence& sequence) {
    Place(0, WithLast, sequence.Core());
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
    Place(atSeconds, AtTime, tween.Core());
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Sequence& sequence) {
    Place(atSeconds, AtTime, sequence.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto core = Building()) core->AppendInterval(SecondsToMicros(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    if (auto core = Building()) core->PrependInterval(SecondsToMicros(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto core = Building()) core->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, std::function<void()> callback) {
    if (auto core = Building())
        core->InsertCallback(SecondsToMicros(atSeconds), std::move(callback));
    return *this;
}

// Leaves out delay and loops: two one-second tweens appended and looped three times give 2. An
// expired handle gives 0.
double Sequence::Duration() const {
    const auto core = _core.lock();
    return core ? MicrosToSeconds(core->Duration()) : 0.0;
}

}  // namespace Platform
