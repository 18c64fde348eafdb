#pragma once
// The time line every tween and sequence shares: a delay, then `loops` passes of
// Duration() each (endless when loops is -1), played forwards or, on the odd passes of a
// back-and-forth loop, backwards. A tween is moved to a position on its time line rather
// than stepped, so time a frame does not need in one pass carries into the next pass, and
// a sequence hands each of its children exactly the part of the frame that falls to it.
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/FrameClock.h"
#include "platform/tween/Ease.h"

namespace Platform {

enum class LoopType {
    Restart,  // every pass plays from the start again
    Yoyo,     // passes alternate forwards and backwards
};

class TweenCore {
public:
    // Stands for the length of an endless time line; far from overflow when added to.
    static constexpr Micros Forever = std::numeric_limits<Micros>::max() / 4;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Length of one pass.
    virtual Micros Duration() const = 0;
    // Whether this tween, or a tween inside it, animates the target.
    virtual bool Drives(const void* key) const { return key == target; }

    bool Endless() const { return loops < 0 && Duration() > 0; }
    // The whole time line: delay and every pass; Forever when endless.
    Micros Span() const;
    Micros Position() const { return _position; }
    bool Started() const { return _started; }
    // Ended itself, or inside a sequence that has ended.
    bool Halted() const;

    // Moves to a position on the time line (clamped to it) and applies what it implies:
    // the start, each pass's value, the completion.
    void MoveTo(Micros position);
    void Advance(Micros delta);
    // Jumps to the end and completes; an endless tween stops on the end value of a forwards
    // pass.
    void Finish();
    // Back to the start of the time line with the start values applied, for a sequence that
    // plays its children again. The values captured at the first start are kept.
    void Rewind();
    // Lets a sequence playing back and forth report its children's completion on every
    // forwards pass.
    void ForgetCompletion() { _completed = false; }

    Micros delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    // The end value is an offset from the value at the start.
    bool relative = false;
    const void* target = nullptr;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool paused = false;
    // Completed or killed: a top-level tween that has ended does nothing more.
    bool ended = false;
    TweenCore* parent = nullptr;
    // The frame in which the tween was made; it first moves in the frame after.
    std::uint64_t createdFrame = 0;

protected:
    // The start values are read when the delay is over, not when the tween is made, and
    // after the start callback, which may place what is tweened.
    virtual void Begin() {}
    // Applies the state at `time` into a pass of length `duration`.
    virtual void Render(Micros time, Micros duration, bool backwards) = 0;
    // A sequence plays out each pass it leaves and readies its children for the next one.
    virtual void CrossPasses(int /*from*/, int /*to*/) {}
    virtual void RewindContent() = 0;

    bool IsBackwards(int pass) const { return loopType == LoopType::Yoyo && pass % 2 == 1; }

private:
    // Each returns false when a callback it ran has ended the tween.
    // Marks the start, runs its callback and reads the start values, the first time only.
    bool StartOnce();
    // Applies a state and runs the update callback.
    bool Show(Micros time, Micros duration, bool backwards);
    void Complete();

    Micros _position = 0;
    int _pass = 0;
    bool _started = false;
    bool _rendered = false;
    bool _completed = false;
};

}  // namespace Platform
