/*
 * Plays one clip on one reserved mixer channel and keeps volume, fade and playing state in its own
 * fields, so they hold whether or not a device is open. Play() opens the device on demand and
 * hands the clip's chunk to SDL_mixer. Direct volume changes and fade steps both go through
 * SetVolume(). A fade is an updater on the frame loop that captures this object, so the loop must
 * outlive the fade and the destructor ends the fade first.
 */
#include "platform/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {
namespace {

float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // NaN too
    return std::min(volume, 1.0f);
}

}  // namespace

AudioChannel::AudioChannel() : _channel(AudioDevice::ReserveChannel()) {}

AudioChannel::~AudioChannel() {
    StopFade();
    AudioDevice::ReleaseChannel(_channel);
}

void AudioChannel::SetClip(AudioClipPtr clip) {
    Stop();
    StopFade();
    _clip = std::move(clip);
}

std::string AudioChannel::ClipName() const {
    return _clip ? _clip->Name() : std::string();
}

void AudioChannel::SetVolume(float volume) {
    _volume = ClampVolume(volume);
    ApplyVolume();
}

void AudioChannel::ApplyVolume() const {
    if (AudioDevice::IsOpen())
        Mix_Volume(_channel, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

void AudioChannel::Play() {
    Stop();
    if (!_clip) return;
    // Set before the device and the chunk are tried, so every early return below leaves a silent
    // channel that still counts as playing.
    _playing = true;
    if (!AudioDevice::Open()) return;
    Mix_Chunk* chunk = _clip->Chunk();
    if (!chunk) return;
    // A volume set while the device was closed reached only _volume, so the mixer gets it now.
    ApplyVolume();
    _audible = Mix_PlayChannel(_channel, chunk, _loop ? -1 : 0) == _channel;
}

void AudioChannel::Stop() {
    if (_audible && AudioDevice::IsOpen()) Mix_HaltChannel(_channel);
    _playing = false;
    _audible = false;
}

bool AudioChannel::IsPlaying() const {
    if (!_playing) return false;
    if (!_audible) return true;
    return AudioDevice::IsOpen() && Mix_Playing(_channel) != 0;
}

void AudioChannel::FadeVolume(FrameLoop& loop, float target, double seconds) {
    StopFade();
    _fadeFrom = _volume;
    _fadeTo = ClampVolume(target);
    _fadeStart = loop.Time();
    _fadeLength = SecondsToMicros(seconds);
    // A zero or negative length jumps to the target, which also keeps StepFade() from dividing by
    // zero.
    if (_fadeLength <= 0) {
        SetVolume(_fadeTo);
        return;
    }
    _fadeLoop = &loop;
    _fadeUpdater = loop.AddUpdater(FramePhase::Update, [this](FrameLoop& l) { StepFade(l); });
    loop.RequestFrame();
}

void AudioChannel::StepFade(FrameLoop& loop) {
    const Micros elapsed = loop.Time() - _fadeStart;
    if (elapsed >= _fadeLength) {
        SetVolume(_fadeTo);
        StopFade();
        return;
    }
    const double t = static_cast<double>(elapsed) / static_cast<double>(_fadeLength);
    // Fading from 1 to 0 over 2 s, the step at 0.5 s has t = 0.25 and sets 0.75.
    SetVolume(static_cast<float>(_fadeFrom + (_fadeTo - _fadeFrom) * t));
    loop.RequestFrame();
}

void AudioChannel::StopFade() {
    if (_fadeLoop && _fadeUpdater != 0) _fadeLoop->RemoveUpdater(_fadeUpdater);
    _fadeLoop = nullptr;
    _fadeUpdater = 0;
}

}  // namespace Platform
