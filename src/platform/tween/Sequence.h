#pragma once
// The handle of a sequence: tweens and callbacks on one time line. Build it in the frame it
// was made; it starts playing in the next. Times are in seconds from the sequence's start.
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {

class SequenceCore;

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    // After everything placed so far (intervals included).
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // Together with the tween or callback placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    Sequence& Insert(double atSeconds, const Tween& tween);
    Sequence& Insert(double atSeconds, const Sequence& sequence);
    Sequence& AppendInterval(double seconds);
    // Moves everything placed so far later by the interval.
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double atSeconds, std::function<void()> callback);

    // Length of one pass, in seconds.
    double Duration() const;

private:
    std::shared_ptr<SequenceCore> Building() const;
    void Place(double atSeconds, int how, const std::shared_ptr<TweenCore>& tween);
};

extern template class TweenHandle<Sequence>;

}  // namespace Platform
