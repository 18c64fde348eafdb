/*
 * Loads sounds by name and plays them on separate channels for music, effects and button clicks.
 * Music reads its volume setting at each start, while the effect channel fetches its setting once,
 * before the first effect, and afterwards follows the change notifications. A soft stop leaves a
 * mark that makes music volume changes ignored until the next track starts.
 */
#include "chat/sound/GlobalSoundComponent.h"

#include "platform/app/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutValues.h"
#include "presentation/Button.h"
#include "state/DataManager.h"

namespace Corvane::Utility {

namespace {

Platform::AudioClipPtr LoadSound(const std::string& soundFileName) {
    return Platform::Resources::LoadAudioClip(GlobalSoundComponent::SoundFilePath + soundFileName);
}

}  // namespace

GlobalSoundComponent::GlobalSoundComponent(Platform::FrameLoop& loop) : _loop(loop) {
    using Platform::LayoutValues;
    // The layout can replace the clip name and the volumes; the values given here apply when it
    // has no such entry.
    buttonClickAudioSource.SetClip(
        LoadSound(LayoutValues::String("Sound.buttonClick", "ButtonClick")));
    buttonClickAudioSource.SetVolume(LayoutValues::Float("Sound.buttonClickVolume", 1.0f));
    effectSoundAudioSource.SetVolume(LayoutValues::Float("Sound.effectVolume", 1.0f));
    // The one place the game's buttons learn how to sound.
    UIExtension::Button::clickSound.Set(*this);
}

GlobalSoundComponent::~GlobalSoundComponent() {
    UIExtension::Button::clickSound.Release(*this);
}

GlobalSoundComponent& GlobalSoundComponent::Get() {
    return _instance.Get("Global Sound Component does not exists in scene");
}

void GlobalSoundComponent::PlayButtonClick() {
    buttonClickAudioSource.Play();
}

void GlobalSoundComponent::PlayBackgroundMusic(const std::string& soundFileName, bool loop,
                                               bool savePlayHistory, bool playImmediately) {
    if (soundFileName.empty()) return;
    const float volume = DataManager::BackgroundMusicVolume();
    backgroundMusicAudioSource.SetClip(LoadSound(soundFileName));
    backgroundMusicAudioSource.SetLoop(loop);
    backgroundMusicAudioSource.SetVolume(volume);
    // The new track is audible again, so volume changes must reach it.
    _musicFadedOut = false;
    if (playImmediately) {
        backgroundMusicAudioSource.Play();
    } else {
        // Silence is set before playback starts, so that the fade-in is not preceded by a moment
        // at full volume.
        backgroundMusicAudioSource.SetVolume(0.0f);
        backgroundMusicAudioSource.Play();
        backgroundMusicAudioSource.FadeVolume(_loop, volume, MusicFadeSeconds);
    }
    if (savePlayHistory) DataManager::SetBackgroundMusicHistory(soundFileName);
}

// Sound and history are independent: a track can stop while its name stays remembered for a later
// resume.
void GlobalSoundComponent::StopBackgroundMusic(bool removePlayHistory, bool stopImmediately) {
    if (stopImmediately) {
        backgroundMusicAudioSource.StopFade();
        backgroundMusicAudioSource.Stop();
    } else {
        backgroundMusicAudioSource.FadeVolume(_loop, 0.0f, MusicFadeSeconds);
        _musicFadedOut = true;
    }
    if (removePlayHistory) DataManager::SetBackgroundMusicHistory("");
}

void GlobalSoundComponent::PlayEffectSound(const std::string& soundFileName) {
    // A player who turned effects down must not hear the first effect of a session at the
    // channel's layout volume, before the settings screen was ever opened.
    if (!_effectVolumeApplied) OnEffectSoundVolume(DataManager::EffectSoundVolume());
    effectSoundAudioSource.SetClip(LoadSound(soundFileName));
    effectSoundAudioSource.Play();
}

void GlobalSoundComponent::OnBackgroundMusicVolume(float volume) {
    // A track that was faded out plays on silently; the slider must not bring it back.
    if (_musicFadedOut) return;
    // A fade-in still under way is heading for the old volume and would override the new one.
    backgroundMusicAudioSource.StopFade();
    backgroundMusicAudioSource.SetVolume(volume);
}

void GlobalSoundComponent::OnEffectSoundVolume(float volume) {
    effectSoundAudioSource.SetVolume(volume);
    // Also set when the settings change before any effect has played, which spares PlayEffectSound
    // its own lookup.
    _effectVolumeApplied = true;
}

}  // namespace Corvane::Utility
