#pragma once
// A sequence: a time line of tweens and callbacks placed at fixed times. The sequence is
// itself a tween (delay, loops, ease, callbacks) whose passes set every child to the part of
// the pass that has reached it; its ease bends the whole time line, as if it were one tween.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace Platform {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    Micros Duration() const override { return _duration; }
    bool Drives(const void* key) const override;

    // Whether a tween may be placed: not started, not already placed, not this sequence or
    // one that holds it. Building stops once the sequence has started or been placed.
    bool CanAdd(const TweenCore& tween) const;
    // A sequence placed in another is fixed: its parent has measured it.
    bool CanBuild() const { return !Started() && !ended && !parent; }

    void Append(std::shared_ptr<TweenCore> tween);
    // At the time of the last tween or callback placed.
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(Micros time, std::shared_ptr<TweenCore> tween);
    void AppendInterval(Micros interval);
    void PrependInterval(Micros interval);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(Micros time, std::function<void()> callback);

protected:
    void Render(Micros time, Micros duration, bool backwards) override;
    void CrossPasses(int from, int to) override;
    void RewindContent() override;

private:
    struct Entry {
        Micros start = 0;
        Micros span = 0;
        std::shared_ptr<TweenCore> tween;  // or else a callback
        std::function<void()> callback;
        bool fired = false;
        Micros End() const { return span >= Forever - start ? Forever : start + span; }
    };

    void Place(Micros time, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(Micros time, std::function<void()> callback);
    void Extend(Micros end);
    void SetTime(Micros time);
    void Forwards(Micros from, Micros to);
    void Backwards(Micros from, Micros to);
    Micros EasedTime(Micros time, Micros duration) const;

    std::vector<Entry> _entries;
    Micros _duration = 0;
    Micros _lastStart = 0;
    Micros _time = 0;  // where the children stand, on one pass
};

}  // namespace Platform
