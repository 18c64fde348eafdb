/*
 * Exercises the sound player's three channels, for music, effects and button clicks, through a
 * small scene. Music is checked for its clip, its volume over time and the track remembered in
 * DataManager; effects for their volume and for sharing one channel. Some tests drop the cached
 * save and reset DataManager to act out a restart, so that values must come back from storage.
 * Volume handlers are called by hand, in place of a settings screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "CellTestScene.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Errors.h"
#include "presentation/Button.h"
#include "state/DataManager.h"

using namespace ChatCellTests;
using Corvane::Utility::DataManager;
using Corvane::Utility::GlobalSoundComponent;

namespace {

class GlobalSoundComponentTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the audio device is closed
    // while the scene and its channels still exist.
    ~GlobalSoundComponentTest() override { Platform::AudioDevice::Close(); }

    // The scene must stay the first member: the two references below are bound to objects inside
    // it, and members are initialised in the order of their declaration.
    CellTestScene scene;
    GlobalSoundComponent& sound = scene.sound;
    Platform::AudioChannel& music = sound.backgroundMusicAudioSource;

    void Seconds(double seconds) { scene.driver.RunFor(seconds); }
};

}  // namespace

TEST_F(GlobalSoundComponentTest, GetFindsTheOneInTheSceneOrSaysThereIsNone) {
    EXPECT_EQ(&GlobalSoundComponent::Get(), &sound);
    Platform::Testing::SceneDriver other;  // a scene without a sound player
    // Caught by hand because the exact message is checked too. The newer driver's scene is the one
    // searched, although the fixture's scene still has a player.
    try {
        GlobalSoundComponent::Get();
        FAIL() << "no error";
    } catch (const Platform::NullReference& e) {
        EXPECT_STREQ(e.what(), "Global Sound Component does not exists in scene");
    }
}

TEST_F(GlobalSoundComponentTest, AnEmptyNameChangesNeitherTheChannelNorTheRememberedTrack) {
    sound.PlayBackgroundMusic("harbour_night", true, true, true);
    sound.PlayBackgroundMusic("", true, true, true);
    EXPECT_EQ(music.ClipName(), "Sounds/harbour_night");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "harbour_night");
}

TEST_F(GlobalSoundComponentTest, ATrackFadesInToTheVolumeSettingAndIsRemembered) {
    DataManager::SetBackgroundMusicVolume(0.8f);
    sound.PlayBackgroundMusic("harbour_night", true, true, false);
    EXPECT_EQ(music.ClipName(), "Sounds/harbour_night");
    EXPECT_TRUE(music.Loop());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    // Halfway through the one second fade to 0.8 the volume should be near 0.4; the bounds of 0.2
    // and 0.6 leave room for the curve and for frame steps. At 1.05 s the fade is over and the
    // setting is reached exactly.
    Seconds(0.5);
    EXPECT_GT(music.Volume(), 0.2f);
    EXPECT_LT(music.Volume(), 0.6f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    // A restart reads the remembered track from the autosave's settings.
    Platform::SaveStore::ForgetCacheForTests();
    DataManager::ResetForTests();
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "harbour_night");
}

TEST_F(GlobalSoundComponentTest, PlayingAtOnceStartsAtTheSettingAndWithoutHistoryKeepsTheOldTrack) {
    sound.PlayBackgroundMusic("harbour_night", true, true, true);
    sound.PlayBackgroundMusic("pier_morning", false, false, true);
    EXPECT_EQ(music.ClipName(), "Sounds/pier_morning");
    EXPECT_FALSE(music.Loop());
    EXPECT_FLOAT_EQ(music.Volume(), DataManager::BackgroundMusicVolume());
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "harbour_night");
}

TEST_F(GlobalSoundComponentTest, ASoftStopFadesToSilenceInOneSecondAndForgetsTheTrack) {
    sound.PlayBackgroundMusic("harbour_night", true, true, true);
    // The first argument asks for a fade and the second for keeping the remembered track, so this
    // call fades and forgets while Stop(false, true) cuts off and remembers.
    sound.StopBackgroundMusic(true, false);
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "");
    Seconds(1.0);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_TRUE(music.IsPlaying()) << "it plays on silently until a new track starts";
}

TEST_F(GlobalSoundComponentTest, AnImmediateStopStopsAndMayKeepTheTrack) {
    sound.PlayBackgroundMusic("harbour_night", true, true, true);
    sound.StopBackgroundMusic(false, true);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(DataManager::GetBackgroundMusicHistory(), "harbour_night");
}

TEST_F(GlobalSoundComponentTest, TheMusicSliderMovesThePlayingTrackButNotOneFadedOut) {
    sound.PlayBackgroundMusic("harbour_night", true, false, true);
    DataManager::SetBackgroundMusicVolume(0.3f);  // the settings screen, through the listener
    sound.OnBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.3f);

    sound.StopBackgroundMusic(false, false);
    Seconds(1.1);
    // The handler moves the channel and does not store the value: the setting is still the 0.3
    // stored above. That is why the next track starts at 0.3 and not at 0.9.
    sound.OnBackgroundMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f) << "a stopped track must stay silent";
    sound.PlayBackgroundMusic("pier_morning", true, false, true);
    EXPECT_FLOAT_EQ(music.Volume(), 0.3f) << "the next track takes the setting";
}

TEST_F(GlobalSoundComponentTest, TwoEffectsInOneFrameOnlyTheSecondIsHeard) {
    // Both effects go through the same channel, so the later clip replaces the earlier one.
    sound.PlayEffectSound("footsteps");
    sound.PlayEffectSound("message_pop");
    EXPECT_EQ(sound.effectSoundAudioSource.ClipName(), "Sounds/message_pop");
    EXPECT_TRUE(sound.effectSoundAudioSource.IsPlaying());
}

TEST_F(GlobalSoundComponentTest, TheFirstEffectAlreadyTakesTheSavedEffectVolume) {
    sound.effectSoundAudioSource.SetVolume(1.0f);  // the layout's value
    DataManager::SetEffectSoundVolume(0.0f);       // a player who turned effects off
    Platform::SaveStore::ForgetCacheForTests();
    DataManager::ResetForTests();  // ...in an earlier session
    // No volume handler has run in this session, so the player has to fetch the saved 0 itself at
    // the first effect. Otherwise the layout's 1.0 would be heard.
    sound.PlayEffectSound("footsteps");
    EXPECT_FLOAT_EQ(sound.effectSoundAudioSource.Volume(), 0.0f);
    sound.OnEffectSoundVolume(0.4f);
    sound.PlayEffectSound("footsteps");
    EXPECT_FLOAT_EQ(sound.effectSoundAudioSource.Volume(), 0.4f);
}

TEST_F(GlobalSoundComponentTest, TheGamesButtonsClickThroughTheClickChannel) {
    EXPECT_EQ(sound.buttonClickAudioSource.ClipName(), "Sounds/ButtonClick") << "from the layout";
    auto* button = scene.root->Add<Corvane::UIExtension::Button>("Button");
    // The button needs its place on the screen before a tap can hit it.
    scene.root->ResolveLayout();
    EXPECT_FALSE(sound.buttonClickAudioSource.IsPlaying());
    scene.driver.Tap(*button);
    EXPECT_TRUE(sound.buttonClickAudioSource.IsPlaying());
    EXPECT_TRUE(Corvane::UIExtension::Button::clickSound.Find() != nullptr);
}

TEST(GlobalSoundComponent, ButtonsFallSilentWhenThePlayerGoes) {
    FreshState state;
    // The inner block ends the player's life while the driver lives on. Button::clickSound is
    // static and outlives any player, so it must come up empty afterwards instead of pointing at a
    // destroyed channel.
    Platform::Testing::SceneDriver driver;
    {
        GlobalSoundComponent player(driver.Scene().Loop());
        EXPECT_TRUE(Corvane::UIExtension::Button::clickSound.Find() != nullptr);
    }
    EXPECT_FALSE(Corvane::UIExtension::Button::clickSound.Find() != nullptr);
}
