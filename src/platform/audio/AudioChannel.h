#pragma once
// One playback channel: a clip, a loop flag and a volume, played and stopped. Channels play
// independently and at once (the game has one for music, one for effects, one for button
// clicks). What a channel is doing is tracked here whether or not a device is open, so a
// headless run can check it.
#include <string>

#include "platform/core/FrameClock.h"
#include "platform/resources/AudioClip.h"

namespace Platform {

class FrameLoop;

class AudioChannel {
public:
    AudioChannel();
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Setting a clip stops what the channel was playing and ends a running fade, which
    // belonged to the old clip. A null clip leaves the channel silent.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return _clip; }
    // The clip's resource name, empty without a clip.
    std::string ClipName() const;

    // Takes effect at the next Play().
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // 0 to 1; applies at once, also while playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Plays the clip from its start, cutting off what was playing.
    void Play();
    void Stop();
    // From Play() until Stop(), a new clip, or the end of a clip that does not loop. Without
    // a device (or for a clip that cannot be decoded) the end is not known and the channel
    // counts as playing until stopped.
    bool IsPlaying() const;

    // Moves the volume to `target` over `seconds` of engine time, one step a frame; it is
    // reached exactly on the first frame at or after the end. A new fade replaces a running
    // one (the latest request wins); SetVolume(), Play() and Stop() do not end a fade, so a
    // faded-out channel keeps playing silently until it gets a new clip.
    void FadeVolume(FrameLoop& loop, float target, double seconds);
    bool IsFading() const { return _fadeUpdater != 0; }
    void StopFade();

    // The SDL_mixer channel number behind this channel.
    int MixerChannel() const { return _channel; }

private:
    void StepFade(FrameLoop& loop);
    void ApplyVolume() const;

    int _channel;
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playing = false;
    bool _audible = false;  // the mixer really plays it, so it knows when it ends

    FrameLoop* _fadeLoop = nullptr;
    int _fadeUpdater = 0;
    float _fadeFrom = 0.0f;
    float _fadeTo = 0.0f;
    Micros _fadeStart = 0;
    Micros _fadeLength = 0;
};

}  // namespace Platform
