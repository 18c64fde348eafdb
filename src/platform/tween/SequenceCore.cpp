/*
 * Keeps children and callbacks as entries in the order they were placed, and moves them all
 * whenever the sequence itself is moved. Render turns a time within a pass into an eased time,
 * SetTime compares it with where the children stand, and Forwards or Backwards hands each child
 * its own local position. Any callback may end the sequence, so the walks test Halted after each
 * entry they touch.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace Platform {

bool SequenceCore::Drives(const void* key) const {
    if (TweenCore::Drives(key)) return true;
    return std::any_of(_entries.begin(), _entries.end(),
                       [key](const Entry& e) { return e.tween && e.tween->Drives(key); });
}

bool SequenceCore::CanAdd(const TweenCore& tween) const {
    if (!CanBuild() || tween.Started() || tween.ended || tween.parent) return false;
    // CanBuild has already ruled out a parent, so this compares only the sequence itself; a holder
    // is refused because a placed sequence cannot build.
    for (const TweenCore* core = this; core; core = core->parent) {
        if (core == &tween) return false;
    }
    return true;
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    Place(_duration, std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    Place(_lastStart, std::move(tween));
}

void SequenceCore::Insert(Micros time, std::shared_ptr<TweenCore> tween) {
    Place(std::max<Micros>(time, 0), std::move(tween));
}

void SequenceCore::AppendInterval(Micros interval) {
    // The last start stays put: after a 1 s tween at 0 and a 0.5 s interval, Join still places at
    // 0 while Append places at 1.5 s.
    if (interval > 0) Extend(_duration + interval);
}

void SequenceCore::PrependInterval(Micros interval) {
    if (interval <= 0) return;
    for (Entry& e : _entries) e.start += interval;
    _lastStart += interval;
    Extend(_duration + interval);
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    PlaceCallback(_duration, std::move(callback));
}

void SequenceCore::InsertCallback(Micros time, std::function<void()> callback) {
    PlaceCallback(std::max<Micros>(time, 0), std::move(callback));
}

void SequenceCore::Place(Micros time, std::shared_ptr<TweenCore> tween) {
    if (!tween || !CanAdd(*tween)) return;
    tween->parent = this;
    Entry entry;
    entry.start = time;
    // Measured once, so the child's delay and loops must not change afterwards; having a parent is
    // what makes its handle refuse them.
    entry.span = tween->Span();
    entry.tween = std::move(tween);
    _lastStart = time;
    Extend(entry.End());
    _entries.push_back(std::move(entry));
}

void SequenceCore::PlaceCallback(Micros time, std::function<void()> callback) {
    if (!CanBuild()) return;
    Entry entry;
    entry.start = time;
    entry.callback = std::move(callback);
    _lastStart = time;
    Extend(time);
    _entries.push_back(std::move(entry));
}

void SequenceCore::Extend(Micros end) {
    // The length only grows, so an insert inside the time line leaves it alone, and it stops at
    // Forever once an endless child is placed.
    _duration = std::max(_duration, std::min(end, Forever));
}

Micros SequenceCore::EasedTime(Micros time, Micros duration) const {
    // A fraction of an endless pass means nothing, so its time is passed through uneased.
    if (ease == Ease::Linear || duration <= 0 || duration == Forever) return time;
    const double fraction = static_cast<double>(time) / static_cast<double>(duration);
    // With InQuad, halfway through a 2 s pass gives 0.25, so the children stand at 0.5 s.
    const double eased = EaseValue(ease, static_cast<float>(fraction));
    return std::clamp<Micros>(std::llround(eased * static_cast<double>(duration)), 0, duration);
}

void SequenceCore::Render(Micros time, Micros duration, bool backwards) {
    // Mirrored before easing, so a backwards pass retraces the same bent time line: 1 s into a 3 s
    // pass shows 2 s.
    if (backwards) time = duration - time;
    SetTime(EasedTime(time, duration));
}

void SequenceCore::SetTime(Micros time) {
    const Micros from = _time;
    _time = time;
    // Equal times must go forwards, or a callback at 0 would be missed when the first render is at
    // 0.
    if (time >= from) {
        Forwards(from, time);
    } else {
        Backwards(from, time);
    }
}

// Children in the order they were placed, so that of two tweens of one property the later
// one, which read its start value from the earlier one's end, has the last word.
void SequenceCore::Forwards(Micros from, Micros to) {
    for (Entry& e : _entries) {
        // Entries are not sorted by time, so a later one may still be due.
        if (e.start > to) continue;
        if (e.callback) {
            if (e.fired) continue;
            // Set before the call, so a callback that moves the sequence on, as by completing it,
            // does not run itself again.
            e.fired = true;
            e.callback();
        } else {
            if (e.End() < from) continue;
            // Moving from 0.9 s to 1.2 s, a child spanning 0 to 1 s gets 1 s and completes, and
            // one starting at 1 s gets 0.2 s.
            e.tween->MoveTo(std::min(to - e.start, e.span));
        }
        if (Halted()) return;
    }
}

// In reverse, so the earliest tween of a property sets the value it had at the start.
void SequenceCore::Backwards(Micros from, Micros to) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        Entry& e = *it;
        // Skips callbacks, children not yet reached, and children that still rest at their end.
        if (!e.tween || e.start > from || e.End() < to) continue;
        e.tween->MoveTo(std::max<Micros>(to - e.start, 0));
        if (Halted()) return;
    }
}

void SequenceCore::CrossPasses(int from, int to) {
    // One long frame may cross several passes; each is played out in turn, and MoveTo then shows
    // the new one.
    for (int pass = from; pass < to; ++pass) {
        // Whatever the old pass had still to play, callbacks included, happens first.
        Render(Duration(), Duration(), IsBackwards(pass));
        if (Halted()) return;
        for (Entry& e : _entries) {
            e.fired = false;
            if (e.tween) e.tween->ForgetCompletion();
        }
        // A Yoyo pass begins where the last one stopped, so its children stay where they are.
        if (loopType == LoopType::Restart) RewindContent();
    }
}

void SequenceCore::RewindContent() {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        it->fired = false;
        if (it->tween) it->tween->Rewind();
    }
    // Otherwise the next SetTime would compare with the old time and walk backwards.
    _time = 0;
}

}  // namespace Platform
