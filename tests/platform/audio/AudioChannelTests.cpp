/*
 * Plays sounds through SDL_mixer on SDL's dummy device and compares the state an AudioChannel
 * reports with what the mixer says of its channel. The fixture writes small sound files to a
 * temporary asset directory, and the tests load them through Resources by names without an
 * extension. Fades advance on a frame loop stepped by hand, while playback itself runs in real
 * time. The audio device is shared by all channels, so the fixture closes it after each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../resources/TempAssets.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioDevice.h"
#include "platform/resources/Resources.h"
#include "platform/routine/ManualFrames.h"
#include "support/LogCapture.h"

using namespace Platform;
using Platform::Testing::TempAssets;

namespace {

// Headless runs use SDL's dummy audio device unless a driver was chosen on purpose.
const bool DummyAudio = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();

class AudioChannelTest : public ::testing::Test {
protected:
    AudioChannelTest() : assets("audio") {
        // With an overwrite flag of 0, setenv also returns 0 when the variable is already set, so
        // this checks that the call worked, not which driver is in use.
        EXPECT_TRUE(DummyAudio);
        // Theme is long enough to be still sounding when a test checks it, Click is short enough
        // to wait for, and Garbled exists but cannot be decoded.
        assets.Wav("Sounds/Theme.wav", 2.0);
        assets.Wav("Sounds/Click.wav", 0.05);
        assets.Write("Sounds/Garbled.wav", "RIFF but nothing after it");
    }
    // Channels are locals of the test bodies, so they are gone before the device closes; the asset
    // files, held by a member, are released after it.
    ~AudioChannelTest() override { AudioDevice::Close(); }

    static int MixerVolume(const AudioChannel& channel) {
        // A volume of -1 makes Mix_Volume return the current value without changing it.
        return Mix_Volume(channel.MixerChannel(), -1);
    }

    TempAssets assets;
};

}  // namespace

TEST_F(AudioChannelTest, TracksClipLoopVolumeAndPlaying) {
    AudioChannel music;
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.ClipName(), "");
    music.SetClip(Resources::LoadAudioClip("Sounds/Theme"));
    music.SetLoop(true);
    music.SetVolume(0.25f);
    music.Play();
    ASSERT_TRUE(AudioDevice::IsOpen());  // the dummy driver is a device
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.ClipName(), "Sounds/Theme");
    EXPECT_TRUE(music.Loop());
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    EXPECT_EQ(Mix_Playing(music.MixerChannel()), 1);
    // The mixer's range is 0 to 128, so 0.25 becomes 32.
    EXPECT_EQ(MixerVolume(music), 32);

    music.SetVolume(2.0f);  // out of range is clamped
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(MixerVolume(music), MIX_MAX_VOLUME);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(Mix_Playing(music.MixerChannel()), 0);
    EXPECT_EQ(music.ClipName(), "Sounds/Theme");  // stopping keeps the clip

    // A new clip cuts off the old one; a missing clip plays nothing.
    music.Play();
    music.SetClip(Resources::LoadAudioClip("Sounds/NoSuchTrack"));
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.ClipName(), "");
}

TEST_F(AudioChannelTest, ChannelsPlayAtOnceAndStopApart) {
    AudioChannel music, effect, click;
    // The mixer channels differ before any clip is set, which is what lets one AudioChannel stop
    // without silencing another.
    EXPECT_NE(music.MixerChannel(), effect.MixerChannel());
    EXPECT_NE(effect.MixerChannel(), click.MixerChannel());
    music.SetClip(Resources::LoadAudioClip("Sounds/Theme"));
    music.SetLoop(true);
    effect.SetClip(Resources::LoadAudioClip("Sounds/Theme"));
    effect.SetLoop(true);
    music.Play();
    effect.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
    effect.Stop();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(effect.IsPlaying());

    // Playing again restarts: two requests in a row leave one sound, the second.
    effect.Play();
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioChannelTest, ClipThatDoesNotLoopEndsByItself) {
    AudioChannel click;
    click.SetClip(Resources::LoadAudioClip("Sounds/Click"));
    click.Play();
    EXPECT_TRUE(click.IsPlaying());
    // The dummy device consumes samples in real time; 50 ms of sound ends well within this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends as soon as the sound does; the deadline only turns a sound that never ends
    // into a failure instead of a hang.
    while (click.IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(click.IsPlaying());
}

TEST_F(AudioChannelTest, VolumeFadeReachesItsTargetAndTheLatestFadeWins) {
    ManualFrames frames;
    AudioChannel music;
    music.SetClip(Resources::LoadAudioClip("Sounds/Theme"));
    music.SetVolume(0.0f);
    music.Play();
    music.FadeVolume(frames.loop, 0.5f, 1.0);
    EXPECT_TRUE(music.IsFading());
    frames.RunFor(0.5);
    // Half way through a one-second fade from 0 to 0.5 the volume is about 0.25; the margins leave
    // room for the frame steps.
    EXPECT_GT(music.Volume(), 0.2f);
    EXPECT_LT(music.Volume(), 0.3f);
    frames.RunFor(0.5);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_FALSE(music.IsFading());
    EXPECT_EQ(MixerVolume(music), 64);
    // Running on past the end shows that a finished fade no longer touches the volume.
    frames.RunFor(0.5);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);

    // A fade-in started half way through a fade-out takes over from where it was.
    music.FadeVolume(frames.loop, 0.0f, 1.0);
    frames.RunFor(0.5);
    const float halfWay = music.Volume();
    EXPECT_NEAR(halfWay, 0.25f, 0.02f);
    music.FadeVolume(frames.loop, 0.8f, 1.0);
    // The volume may not dip in any frame: if the old fade towards 0 were still running beside the
    // new one, it would pull the value down.
    float last = halfWay;
    for (int i = 0; i < 70; ++i) {
        frames.RunFrames(1);
        EXPECT_GE(music.Volume(), last);
        last = music.Volume();
    }
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    // A new clip ends the fade of the old one.
    music.FadeVolume(frames.loop, 0.0f, 1.0);
    frames.RunFor(0.5);
    music.SetClip(Resources::LoadAudioClip("Sounds/Click"));
    EXPECT_FALSE(music.IsFading());
    const float kept = music.Volume();
    frames.RunFor(1.0);
    EXPECT_FLOAT_EQ(music.Volume(), kept);
    // Half way from 0.8 to 0 is about 0.4, so a value above 0.3 shows that the fade stopped where
    // it was and did not jump to its target.
    EXPECT_GT(kept, 0.3f);

    // A fade of no time sets the volume at once; stopping a fade leaves the volume it had.
    music.FadeVolume(frames.loop, 0.1f, 0.0);
    // No frame has run since the call, so the volume must have been set inside FadeVolume itself.
    EXPECT_FLOAT_EQ(music.Volume(), 0.1f);
    music.FadeVolume(frames.loop, 1.0f, 1.0);
    frames.RunFor(0.25);
    music.StopFade();
    const float stopped = music.Volume();
    frames.RunFor(1.0);
    EXPECT_FLOAT_EQ(music.Volume(), stopped);
}

TEST_F(AudioChannelTest, UndecodableClipIsSilentNotFatal) {
    AudioChannel effect;
    effect.SetClip(Resources::LoadAudioClip("Sounds/Garbled"));
    // A file that exists gives a clip with a name even when its contents are bad; the failure
    // shows only in the null chunk.
    ASSERT_NE(effect.Clip(), nullptr);
    effect.Play();
    EXPECT_EQ(effect.Clip()->Chunk(), nullptr);
    EXPECT_EQ(Mix_Playing(effect.MixerChannel()), 0);
    EXPECT_EQ(effect.ClipName(), "Sounds/Garbled");
}

TEST_F(AudioChannelTest, WithoutADeviceStateIsTrackedSilentlyWithOneWarning) {
    // Closed first, so that playing has to open the device again and meets the driver name set
    // below.
    AudioDevice::Close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Testing::LogCapture log;

    AudioChannel music, effect;
    music.SetClip(Resources::LoadAudioClip("Sounds/Theme"));
    music.SetLoop(true);
    music.SetVolume(0.4f);
    music.Play();
    effect.SetClip(Resources::LoadAudioClip("Sounds/Click"));
    effect.Play();
    EXPECT_FALSE(AudioDevice::IsOpen());
    // Playing is the channel's own state here, with no mixer behind it, so game code that asks for
    // it behaves the same without sound.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(music.ClipName(), "Sounds/Theme");
    EXPECT_FLOAT_EQ(music.Volume(), 0.4f);
    ManualFrames frames;
    music.FadeVolume(frames.loop, 0.0f, 1.0);
    frames.RunFor(1.0);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Two channels were played without a device, yet the failure is reported once and not for each
    // of them.
    EXPECT_EQ(log.Warnings().size(), 1u);

    // The environment belongs to the whole process, so later tests would inherit the bad driver.
    // The checks above are EXPECT and not ASSERT, so a failed one still gets here.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioChannelTest, OggClipsDecodeAndAreFoundBeforeWav) {
    // Put beside Theme.wav, so both files answer to the name "Sounds/Theme".
    const auto ogg = assets.Root() / "Sounds/Theme.ogg";
    const std::string command =
        "sox -q -n -r 22050 -c 1 '" + ogg.string() + "' synth 0.3 sine 440 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "sox cannot write OGG here";
    AudioClipPtr clip = Resources::LoadAudioClip("Sounds/Theme");
    ASSERT_NE(clip, nullptr);
    // Mix_QuerySpec below can report a format only while the device is open.
    ASSERT_TRUE(AudioDevice::Open());
    ASSERT_NE(clip->Chunk(), nullptr);
    // 0.3 s of sound, not the 2 s of the WAV beside it.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer converts a chunk to the device's format on loading, so its byte length is divided
    // by the device's bytes per second, not the file's. At 44100 Hz, stereo, 16 bits that is
    // 176400, and 0.3 s would take 52920 bytes.
    const double seconds = static_cast<double>(clip->Chunk()->alen) /
                           (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    EXPECT_NEAR(seconds, 0.3, 0.05);
}
