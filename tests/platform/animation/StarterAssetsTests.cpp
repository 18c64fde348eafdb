/*
 * Checks the starter assets that come with the program by loading them through the same resource
 * calls the program's code uses. Pictures must load and sounds must decode. Each listed animation
 * clip must play its sound once and then report its end. The fixture points the asset root at the
 * real directory and empties the resource cache before and after each test, so no test sees what
 * another one loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"
#include "platform/routine/ManualFrames.h"

using namespace Platform;

namespace {

class StarterAssets : public ::testing::Test {
protected:
    StarterAssets() {
        // The dummy driver lets the device open on a machine without sound hardware. The last
        // argument, 0, keeps a driver already chosen in the environment. It has to be set before
        // AudioDevice::Open.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AssetDirectory::SetRoot(LF_ASSETS_DIR);
        // Cleared once the root is set, so nothing loaded from another root is handed out.
        Resources::Clear();
    }
    ~StarterAssets() override {
        Resources::Clear();
        AudioDevice::Close();
    }
};

}  // namespace

TEST_F(StarterAssets, PicturesLoad) {
    for (const char* name :
         {"Images/UI/PopupNoButton", "Images/UI/PopupOneButton", "Images/UI/PopupTwoButtons",
          "Images/UI/PopupNotice", "Images/UI/ButtonBackground", "Images/UI/ToastBackground",
          "Images/UI/ToastHistory", "Images/UI/ToastAchievement", "Images/collectibleDefault",
          "Images/Achievement_ExclusiveThumbnail/achievement_0_exclusiveThumbnail"}) {
        SpritePtr sprite = Resources::LoadSprite(name);
        // An ASSERT, because the next line reads through the pointer; the name tells which picture
        // is missing.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->Width(), 0);
    }
    EXPECT_NE(Resources::LoadTexture("Images/ChatViewBackgrounds/Default"), nullptr);
    EXPECT_NE(Resources::LoadTexture("Images/ChatViewBackgrounds/harbour_blue"), nullptr);
    AtlasPtr thumbnails = Resources::LoadAtlas("Images/Thumbnails");
    ASSERT_NE(thumbnails, nullptr);
    for (const char* speaker : {"mira", "jun", "player", "keeper", "unknown"}) {
        SpritePtr sprite = thumbnails->Sprite(speaker);
        ASSERT_NE(sprite, nullptr) << speaker;
        // Speaker pictures have to be square.
        EXPECT_EQ(sprite->Width(), sprite->Height());
    }
}

TEST_F(StarterAssets, SoundsDecode) {
    for (const char* name : {"Sounds/ButtonClick", "Sounds/LanternChime", "Sounds/StarterTheme",
                             "Sounds/12_endingCredit"}) {
        AudioClipPtr clip = Resources::LoadAudioClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Opened before the chunk is asked for. It runs once per sound, so a device that is
        // already open must report success too.
        ASSERT_TRUE(AudioDevice::Open());
        EXPECT_NE(clip->Chunk(), nullptr) << name;
    }
}

// The clips a story uses as animations: the cell's still picture is the first frame, and
// playing a clip calls its sound (which exists) and then its end.
TEST_F(StarterAssets, ClipsPlayTheirSoundThenEnd) {
    // One clip: its name, its number of frames and the one sound it has to call.
    struct Case {
        const char* name;
        std::size_t frames;
        const char* sound;
    };
    for (const Case& c :
         {Case{"LanternGlow", 6, "LanternChime"}, Case{"fog_rolls_in", 8, "foghorn"}}) {
        const std::string name = c.name;
        AtlasPtr frames = Resources::LoadAtlas("Images/Animations/" + name);
        ASSERT_NE(frames, nullptr) << name;
        // Frames are named after the clip with a three-digit number, so the first of LanternGlow
        // is "LanternGlow_000".
        SpritePtr still = frames->Sprite(name + "_000");
        ASSERT_NE(still, nullptr) << name;

        ManualFrames loop;
        // With this set and the updater installed on the loop, a single frame is enough to
        // complete the request below.
        Resources::SetCompleteOnNextPoll(true);
        const int updater = Resources::InstallUpdater(loop.loop);
        auto request = Resources::LoadAnimationClipAsync("Animations/" + name);
        loop.RunFrames(1);
        ASSERT_TRUE(request->IsDone());
        ASSERT_NE(request->Result(), nullptr) << name;
        EXPECT_EQ(request->Result()->Frames().size(), c.frames);
        // Compares pointers: the clip must share the atlas's sprite, not hold an equal copy.
        EXPECT_EQ(request->Result()->Frames()[0], still);

        struct Owner : Corvane::UIExtension::IAnimationComponent {
            std::vector<std::string> calls;
            void PlayAnimation(const std::string& key) override {
                calls.push_back("PlayAnimation:" + key);
            }
            void PlayEffectSound(const std::string& sound) override { calls.push_back(sound); }
            void OnAnimationEnd() override { calls.push_back("end"); }
        } owner;
        // Declared after the loop and the owner, so it is destroyed before either of them.
        AnimationPlayer player(loop.loop, &owner);
        auto controller = std::make_shared<AnimatorOverrideController>(player.Controller());
        controller->SetOverride("AnimationClip", request->Result());
        player.SetController(controller);
        player.SetTrigger("PlayAnimation");
        loop.RunFor(2.0);
        // Exact match: a second sound, a PlayAnimation call or anything after the end would fail.
        EXPECT_EQ(owner.calls, (std::vector<std::string>{c.sound, "end"})) << name;
        EXPECT_NE(Resources::LoadAudioClip(std::string("Sounds/") + c.sound), nullptr);
        // The loop is local to this pass, so its updater is taken off before the loop goes away.
        loop.loop.RemoveUpdater(updater);
    }
}
