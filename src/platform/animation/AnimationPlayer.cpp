#include "platform/animation/AnimationPlayer.h"

#include <algorithm>
#include <utility>

#include "platform/routine/FrameLoop.h"

namespace Platform {
namespace {

// A looping clip far shorter than a stalled frame would otherwise be replayed without end.
constexpr int MaxPassesPerFrame = 10'000;

}  // namespace

AnimationPlayer::AnimationPlayer(FrameLoop& loop, Corvane::UIExtension::IAnimationComponent* owner)
    : _loop(loop), _owner(owner), _controller(AnimatorController::MakeStandard()) {
    _updater =
        _loop.AddUpdater(FramePhase::Update, [this](FrameLoop& l) { Advance(l.DeltaTime()); });
}

AnimationPlayer::~AnimationPlayer() {
    *_alive = false;
    _loop.RemoveUpdater(_updater);
}

void AnimationPlayer::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = controller ? std::move(controller) : AnimatorController::MakeStandard();
    StopPlayback();
}

void AnimationPlayer::SetTrigger(std::string_view trigger) {
    _trigger = trigger;
    _triggered = true;
    _loop.RequestFrame();
}

AnimationClipPtr AnimationPlayer::ShownClip() const {
    if (!_active) return nullptr;
    AnimationClipPtr clip = _clip.lock();
    if (!clip || _controller->Clip(_slot) != clip) return nullptr;
    return clip;
}

bool AnimationPlayer::IsPlaying() const {
    return !_finished && ShownClip() != nullptr;
}

AnimationClipPtr AnimationPlayer::CurrentClip() const {
    return ShownClip();
}

std::size_t AnimationPlayer::CurrentFrame() const {
    AnimationClipPtr clip = ShownClip();
    return clip ? clip->FrameAt(_time) : 0;
}

SpritePtr AnimationPlayer::CurrentSprite() const {
    AnimationClipPtr clip = ShownClip();
    return clip ? clip->Frames()[clip->FrameAt(_time)] : nullptr;
}

void AnimationPlayer::Advance(Micros delta) {
    DueCalls due;
    {
        // Every strong reference to the clip ends before the owner is called, so an owner
        // that unloads the clip from a mark really frees it.
        if (_triggered) {
            _triggered = false;
            const std::string slot = _controller->SlotOfTrigger(_trigger);
            AnimationClipPtr clip = slot.empty() ? nullptr : _controller->Clip(slot);
            if (clip) {
                Start(slot, clip, due);
            } else if (!slot.empty()) {
                StopPlayback();
            }
        } else if (_active) {
            AnimationClipPtr clip = ShownClip();
            if (!clip) {
                StopPlayback();
            } else if (!_finished) {
                Step(*clip, delta, due);
            }
        }
    }
    // Asked before the marks are called: an owner may destroy the player from one.
    if (_triggered || (_active && !_finished)) _loop.RequestFrame();
    if (!due.empty()) Dispatch(due, _playId);
}

// Adds the calls of the marks in (from, to], or [from, to] when the start counts too.
void AnimationPlayer::Collect(const AnimationClip& clip, Micros from, Micros to, bool withStart,
                              DueCalls& due) {
    for (const AnimationMark& mark : clip.Marks()) {
        if (mark.time > to) break;
        if (mark.time > from || (withStart && mark.time == from))
            due.push_back({mark.call, mark.argument});
    }
}

void AnimationPlayer::Start(const std::string& slot, const AnimationClipPtr& clip, DueCalls& due) {
    _slot = slot;
    _clip = clip;
    _active = true;
    _finished = false;
    _time = 0;
    ++_playId;
    Collect(*clip, 0, 0, true, due);
}

void AnimationPlayer::Step(const AnimationClip& clip, Micros delta, DueCalls& due) {
    if (delta <= 0) return;
    const Micros length = clip.Length();
    Micros from = _time;
    Micros to = _time + delta;
    for (int passes = 0;; ++passes) {
        if (to < length) {
            Collect(clip, from, to, false, due);
            _time = to;
            break;
        }
        Collect(clip, from, length, false, due);
        if (!clip.Loop()) {
            _time = length;
            _finished = true;
            break;
        }
        // The next pass starts where this one ended: its marks at 0 come now.
        to -= length;
        from = 0;
        Collect(clip, 0, 0, true, due);
        if (passes + 1 >= MaxPassesPerFrame) {
            _time = to % length;
            break;
        }
    }
}

void AnimationPlayer::StopPlayback() {
    _active = false;
    _finished = false;
    _clip.reset();
    _time = 0;
    ++_playId;
}

void AnimationPlayer::Dispatch(const DueCalls& due, unsigned playId) {
    const std::shared_ptr<bool> alive = _alive;
    for (const DueCall& item : due) {
        // The owner may stop, replace or unload the clip, or destroy this player, from any call.
        if (!*alive || _playId != playId || !_owner) return;
        if (!ShownClip()) {
            StopPlayback();
            return;
        }
        switch (item.call) {
            case AnimationCall::PlayAnimation:
                _owner->PlayAnimation(item.argument);
                break;
            case AnimationCall::PlayEffectSound:
                _owner->PlayEffectSound(item.argument);
                break;
            case AnimationCall::OnAnimationEnd:
                _owner->OnAnimationEnd();
                break;
        }
    }
}

}  // namespace Platform
