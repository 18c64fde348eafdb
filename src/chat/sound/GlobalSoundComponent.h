#pragma once
// The game's one sound player: background music with fades and a remembered track, one
// channel for story effects and one for button clicks. Music keeps playing across screens;
// the remembered track (a setting of the autosave) is how it survives a restart.
#include <string>

#include "platform/app/Component.h"
#include "platform/audio/AudioChannel.h"
#include "presentation/ButtonClickSound.h"

namespace Platform {
class FrameLoop;
}

namespace Corvane::Utility {

class GlobalSoundComponent : public Platform::Component, public UIExtension::ButtonClickSound {
public:
    static constexpr const char* SoundFilePath = "Sounds/";
    // A music track fades in, and fades out when stopped softly, over this long.
    static constexpr double MusicFadeSeconds = 1.0;

    // Fades run on the loop, which must outlive the player. While it exists, the game's
    // buttons make their click heard through it.
    explicit GlobalSoundComponent(Platform::FrameLoop& loop);
    ~GlobalSoundComponent() override;

    static GlobalSoundComponent& Get();

    // The click's clip comes from the layout; the other two channels get theirs by name.
    Platform::AudioChannel buttonClickAudioSource;
    Platform::AudioChannel backgroundMusicAudioSource;
    Platform::AudioChannel effectSoundAudioSource;

    void PlayButtonClick() override;
    // An empty name does nothing. A new track replaces the playing one at once.
    void PlayBackgroundMusic(const std::string& soundFileName, bool loop, bool savePlayHistory,
                             bool playImmediately);
    // Softly: the track fades to silence and keeps playing silently until a new one starts.
    void StopBackgroundMusic(bool removePlayHistory, bool stopImmediately);
    // One effect at a time: a new one cuts the previous one off.
    void PlayEffectSound(const std::string& soundFileName);

    // The volume settings changed (the settings screen, through the story state's listener).
    void OnBackgroundMusicVolume(float volume);
    void OnEffectSoundVolume(float volume);

private:
    Platform::FrameLoop& _loop;
    // Stopped softly: the channel plays on silently until the next track.
    bool _musicFadedOut = false;
    // Whether the effect volume setting has reached the effect channel yet.
    bool _effectVolumeApplied = false;

    static inline Platform::CachedComponent<GlobalSoundComponent> _instance;
};

}  // namespace Corvane::Utility
