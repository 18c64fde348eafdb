#pragma once
// Plays the clips of a controller with engine time. Setting a trigger starts the clip of
// its slot from the start on the next frame; each frame the clip's frames advance by the
// frame's DeltaTime and the marks passed on the way call the owner, in time order (several
// in one frame arrive one by one; a long frame passes every mark it spans). A slot without
// a clip plays nothing and calls nothing; a slot whose clip is replaced or removed stops.
//
// The player holds no clip of its own: the controller does, so emptying the slot and
// releasing unused resources frees the clip even while it plays.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/IAnimationComponent.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Surface.h"

namespace Platform {

class FrameLoop;

class AnimationPlayer {
public:
    // Advances once a frame through the loop, which must outlive the player.
    explicit AnimationPlayer(FrameLoop& loop,
                             Corvane::UIExtension::IAnimationComponent* owner = nullptr);
    ~AnimationPlayer();
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    void SetOwner(Corvane::UIExtension::IAnimationComponent* owner) { _owner = owner; }

    // Starts with the standard controller; a null controller puts that back. Changing the
    // controller stops what was playing.
    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Latched until the next frame; an unknown trigger does nothing.
    void SetTrigger(std::string_view trigger);

    // A clip has started and not reached its end (a looping clip plays until stopped).
    bool IsPlaying() const;
    // The clip being shown (also after it reached its end) while it is still in its slot.
    AnimationClipPtr CurrentClip() const;
    std::size_t CurrentFrame() const;
    // The picture to show now; null when nothing is shown or the frame has no picture.
    SpritePtr CurrentSprite() const;
    // Time from the start of the current pass through the clip.
    Micros PlaybackTime() const { return _time; }

    // One frame's work; the loop calls it with DeltaTime.
    void Advance(Micros delta);

private:
    struct DueCall {
        AnimationCall call;
        std::string argument;
    };
    using DueCalls = std::vector<DueCall>;

    static void Collect(const AnimationClip& clip, Micros from, Micros to, bool withStart,
                        DueCalls& due);
    AnimationClipPtr ShownClip() const;
    void Start(const std::string& slot, const AnimationClipPtr& clip, DueCalls& due);
    void Step(const AnimationClip& clip, Micros delta, DueCalls& due);
    void StopPlayback();
    void Dispatch(const DueCalls& due, unsigned playId);

    FrameLoop& _loop;
    int _updater = 0;
    Corvane::UIExtension::IAnimationComponent* _owner;
    std::shared_ptr<AnimatorController> _controller;
    std::string _trigger;
    bool _triggered = false;

    std::string _slot;
    std::weak_ptr<const AnimationClip> _clip;
    bool _active = false;
    bool _finished = false;
    Micros _time = 0;
    unsigned _playId = 0;  // changes whenever playback starts or stops
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Platform
