/*
 * Plays small clips on an animation player, stepping the frame loop by hand, and checks which
 * calls reach the player's owner, in what order and on which frame. A test puts a clip in the
 * override controller's slot and sets a trigger; the next frame starts the clip, and later frames
 * move it on by engine time. The marks the clip passes become calls on the owner, which writes
 * them down. Later tests let the owner unload the clip or destroy the player from inside such a
 * call, and the last one checks slot lookup without a player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../resources/TempAssets.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/resources/Resources.h"
#include "platform/routine/ManualFrames.h"

using namespace Platform;
using Platform::Testing::TempAssets;

namespace {

// Writes down every call with the engine time it arrived at.
class RecordingOwner : public Corvane::UIExtension::IAnimationComponent {
public:
    // Holds the loop by reference, so the loop must outlive this object.
    explicit RecordingOwner(const FrameLoop& loop) : _loop(loop) {}

    void PlayAnimation(const std::string& key) override { Record("PlayAnimation:" + key); }
    void PlayEffectSound(const std::string& name) override { Record("PlayEffectSound:" + name); }
    void OnAnimationEnd() override {
        // Recorded before the callback runs, so the call is in the log whatever onEnd does to the
        // clip.
        Record("OnAnimationEnd");
        if (onEnd) onEnd();
    }

    std::vector<std::string> calls;
    std::vector<int> frames;  // the frame number of each call
    std::function<void()> onEnd;

private:
    void Record(std::string call) {
        // Both lists grow together: frames[i] belongs to calls[i].
        calls.push_back(std::move(call));
        frames.push_back(static_cast<int>(_loop.FrameCount()));
    }
    const FrameLoop& _loop;
};

// The width is the picture's identity: tests read it back from CurrentSprite() to tell which frame
// is shown.
SpritePtr Picture(int width) {
    return MakeSprite("frame", AdoptSurface(SDL_CreateRGBSurfaceWithFormat(
                                   0, width, 1, 32, SDL_PIXELFORMAT_ARGB8888)));
}

// A clip of `count` frames whose sprites are `width` 1, 2, 3, ... pixels wide.
AnimationClipPtr MakeClip(const std::string& json, std::size_t count) {
    // Callers pass as many pictures as the JSON names frames. The names themselves are not looked
    // up here; picture i simply gets width i + 1.
    std::vector<SpritePtr> frames;
    for (std::size_t i = 0; i < count; ++i) frames.push_back(Picture(static_cast<int>(i) + 1));
    return std::make_shared<const AnimationClip>("Animations/test", AnimationClipData::Parse(json),
                                                 frames);
}

// One second, ten frames; two marks on frame 3 and the end on the last moment.
const char* const TenFrames = R"({"frameRate": 10,
  "frames": ["a","b","c","d","e","f","g","h","i","j"],
  "marks": [
    {"frame": 1, "call": "PlayEffectSound", "argument": "one"},
    {"frame": 3, "call": "PlayEffectSound", "argument": "three"},
    {"frame": 3, "call": "PlayAnimation", "argument": "key"},
    {"frame": 10, "call": "OnAnimationEnd"}]})";

class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() : owner(frames.loop), player(frames.loop, &owner) {
        // Wraps the player's own controller and hands the wrapper back to the player, so the
        // trigger names stay those of the base while Load can change the clip behind them.
        controller = std::make_shared<AnimatorOverrideController>(player.Controller());
        player.SetController(controller);
    }

    // Swaps the clip in the slot that the PlayAnimation trigger starts. Passing nullptr empties
    // the override.
    void Load(AnimationClipPtr clip) {
        controller->SetOverride(std::string(AnimatorController::ClipSlot), std::move(clip));
    }

    // The order of these members matters: owner and player are both built from frames.loop, and
    // player also takes the address of owner. Destruction runs the other way, so the player goes
    // first.
    ManualFrames frames;
    RecordingOwner owner;
    AnimationPlayer player;
    std::shared_ptr<AnimatorOverrideController> controller;
};

}  // namespace

TEST_F(AnimationPlayerTest, MarksArriveInOrderAtTheirFrames) {
    Load(MakeClip(TenFrames, 10));
    frames.RunFrames(1);
    player.SetTrigger("PlayAnimation");
    EXPECT_FALSE(player.IsPlaying());  // starts with the next frame
    frames.RunFrames(1);               // frame 2: the clip is at 0
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.CurrentSprite()->Width(), 1);
    // 1.2 s is 72 frames, enough to pass the end of the one-second clip.
    frames.RunFor(1.2);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"PlayEffectSound:one", "PlayEffectSound:three",
                                                     "PlayAnimation:key", "OnAnimationEnd"}));
    // 1/60 s frames: 0.1 s is passed on the 6th frame after the start, 0.3 s on the 18th, 1 s on
    // the 60th.
    EXPECT_EQ(owner.frames, (std::vector<int>{2 + 6, 2 + 18, 2 + 18, 2 + 60}));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentSprite()->Width(), 10);  // the last frame stays shown
    frames.RunFor(1.0);
    EXPECT_EQ(owner.calls.size(), 4u);  // a clip that does not loop calls nothing more
}

TEST_F(AnimationPlayerTest, OneLongFrameDeliversEveryMarkItSpansInOrder) {
    Load(MakeClip(TenFrames, 10));
    player.SetTrigger("PlayAnimation");
    frames.RunFrames(1);
    // One step of 0.35 s at 10 frames a second reaches position 3.5. The marks at 0.1 s and 0.3 s
    // are passed, the end at 1 s is not, and the picture shown is index 3.
    frames.clock.Advance(SecondsToMicros(0.35));
    frames.loop.RunFrame();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"PlayEffectSound:one", "PlayEffectSound:three",
                                                     "PlayAnimation:key"}));
    EXPECT_EQ(player.CurrentFrame(), 3u);
    // Far beyond the end of the clip: the one mark still left is delivered, and nothing is
    // repeated.
    frames.clock.Advance(SecondsToMicros(5.0));
    frames.loop.RunFrame();
    EXPECT_EQ(owner.calls.back(), "OnAnimationEnd");
    EXPECT_EQ(owner.calls.size(), 4u);
}

TEST_F(AnimationPlayerTest, LoopingClipRepeatsItsMarksEveryPass) {
    Load(MakeClip(R"({"frameRate": 4, "loop": true, "frames": ["a","b"],
        "marks": [{"frame": 0, "call": "PlayEffectSound", "argument": "start"},
                  {"frame": 1, "call": "PlayEffectSound", "argument": "middle"}]})",
                  2));
    player.SetTrigger("PlayAnimation");
    // A mark on frame 0 is due at time 0, so it arrives on the very frame that starts the clip.
    frames.RunFrames(1);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"PlayEffectSound:start"}));
    // 1.3 s in one frame: 2.6 passes of 0.5 s.
    frames.clock.Advance(SecondsToMicros(1.3));
    frames.loop.RunFrame();
    // The first "start" came before the long frame. Within it the marks fall at 0.25, 0.5, 0.75,
    // 1.0 and 1.25 s, which adds five calls to make six.
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"PlayEffectSound:start", "PlayEffectSound:middle",
                                        "PlayEffectSound:start", "PlayEffectSound:middle",
                                        "PlayEffectSound:start", "PlayEffectSound:middle"}));
    EXPECT_TRUE(player.IsPlaying());
    // Playback time is counted within the pass: 1.3 s less two full passes of 0.5 s leaves 0.3 s.
    EXPECT_EQ(player.PlaybackTime(), 300'000);
}

TEST_F(AnimationPlayerTest, EmptySlotPlaysAndCallsNothing) {
    Load(MakeClip(R"({"frameRate": 10, "frames": ["a"],
        "marks": [{"frame": 0, "call": "PlayEffectSound", "argument": "x"}, {"frame": 1, "call": "OnAnimationEnd"}]})",
                  1));
    // Takes back the clip loaded just above. That clip has a mark on frame 0, so even one frame of
    // playing it would show up in the log.
    Load(nullptr);
    player.SetTrigger("PlayAnimation");
    frames.RunFor(1.0);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentSprite(), nullptr);

    // The trigger is taken by the frame it was set for; loading later does not start it.
    Load(MakeClip(TenFrames, 10));
    frames.RunFor(1.0);
    EXPECT_TRUE(owner.calls.empty());
    // A clip is in the slot by now, so silence here means the unknown name started nothing, not
    // that there was nothing to play.
    player.SetTrigger("NoSuchTrigger");
    frames.RunFor(1.0);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(AnimationPlayerTest, ReplacingTheClipStopsTheOldOneAndTheTriggerStartsTheNew) {
    Load(MakeClip(TenFrames, 10));
    player.SetTrigger("PlayAnimation");
    // 0.15 s is about nine frames, the first of which only starts the clip. That lies past the
    // mark at 0.1 s and well before the two at 0.3 s.
    frames.RunFor(0.15);
    ASSERT_EQ(owner.calls, (std::vector<std::string>{"PlayEffectSound:one"}));
    // Swapped in the middle of playing. The new clip must wait for a trigger of its own and not
    // carry on from the old one's time.
    Load(MakeClip(
        R"({"frameRate": 10, "frames": ["a","b"], "marks": [{"frame": 2, "call": "OnAnimationEnd"}]})",
        2));
    frames.RunFor(1.0);
    EXPECT_EQ(owner.calls.size(), 1u);  // nothing more of the old clip
    EXPECT_FALSE(player.IsPlaying());
    player.SetTrigger("PlayAnimation");
    // Two frames at 10 a second end at 0.2 s, so 0.25 s reaches the end mark even though the first
    // engine frame stays at time 0.
    frames.RunFor(0.25);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"PlayEffectSound:one", "OnAnimationEnd"}));

    // Setting the trigger again plays from the start.
    player.SetTrigger("PlayAnimation");
    frames.RunFrames(1);
    // The frame that takes the trigger does not advance the clip as well.
    EXPECT_EQ(player.PlaybackTime(), 0);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AnimationPlayerTest, FramesFollowEngineTime) {
    Load(MakeClip(R"({"frameRate": 4, "frames": ["a","b","c"]})", 3));
    player.SetTrigger("PlayAnimation");
    frames.RunFrames(1);
    std::vector<int> widths;
    for (int i = 0; i < 50; ++i) {
        // Read before the step, so widths[i] is the picture i engine frames after the start.
        widths.push_back(player.CurrentSprite()->Width());
        frames.RunFrames(1);
    }
    // 0.25 s a frame is 15 engine frames of 1/60 s each.
    EXPECT_EQ(widths[0], 1);
    EXPECT_EQ(widths[14], 1);
    EXPECT_EQ(widths[15], 2);
    EXPECT_EQ(widths[30], 3);
    // The clip ends after 45 engine frames, so this sample also shows that the last picture stays.
    EXPECT_EQ(widths[49], 3);
}

TEST_F(AnimationPlayerTest, OwnerMayUnloadTheClipAtItsEndAndItIsFreed) {
    TempAssets assets("animplayer");
    // The two pictures differ in size, 4 and 5 pixels, and carry the names the clip's frame list
    // asks for.
    assets.Png("Images/Animations/Blink/Blink_000.png", 4, 4);
    assets.Png("Images/Animations/Blink/Blink_001.png", 5, 5);
    assets.Write("Animations/Blink.json", R"({"frameRate": 10, "atlas": "Images/Animations/Blink",
        "frames": ["Blink_000", "Blink_001"],
        "marks": [{"frame": 2, "call": "OnAnimationEnd"}, {"frame": 2, "call": "PlayEffectSound", "argument": "late"}]})");
    // Watches the clip without keeping it alive, so expired() tells when the last owner let go.
    std::weak_ptr<const AnimationClip> loaded;
    {
        // The block ends this strong reference. Were it still held during playback, the clip could
        // never be seen to expire.
        AnimationClipPtr clip = Resources::LoadAnimationClip("Animations/Blink");
        ASSERT_NE(clip, nullptr);
        loaded = clip;
        Load(clip);
    }
    bool freedInsideTheCall = false;
    // Runs inside the player's call to OnAnimationEnd. The override is cleared first, because a
    // clip still in use would not be unloaded. The clip can only expire here if the player holds
    // no reference of its own while it calls out.
    owner.onEnd = [&] {
        Load(nullptr);
        Resources::UnloadUnused();
        freedInsideTheCall = loaded.expired();
    };
    player.SetTrigger("PlayAnimation");
    frames.RunFor(0.5);
    EXPECT_TRUE(freedInsideTheCall);
    EXPECT_EQ(
        owner.calls,
        (std::vector<std::string>{"OnAnimationEnd"}));  // the mark after it belongs to a gone clip
    EXPECT_EQ(player.CurrentSprite(), nullptr);
    // Nothing else stays in the cache either, the atlas of the clip included.
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST(AnimationPlayer, OwnerMayDestroyThePlayerFromAMark) {
    ManualFrames frames;
    // Owns the player that calls it, so resetting the pointer destroys the player while its own
    // mark call is still on the stack.
    struct Destroyer : Corvane::UIExtension::IAnimationComponent {
        std::unique_ptr<AnimationPlayer> player;
        int calls = 0;
        void PlayAnimation(const std::string&) override { ++calls; }
        void PlayEffectSound(const std::string&) override { ++calls; }
        void OnAnimationEnd() override {
            ++calls;
            player.reset();
        }
    } owner;
    // Filled in after the owner exists, since the player needs the owner's address.
    owner.player = std::make_unique<AnimationPlayer>(frames.loop, &owner);
    auto controller = std::make_shared<AnimatorOverrideController>(owner.player->Controller());
    // Both marks sit on frame 1, at 0.1 s. The first destroys the player, so the second must not
    // be delivered: one call in all, not two.
    controller->SetOverride("AnimationClip", MakeClip(R"({"frameRate": 10, "frames": ["a"],
        "marks": [{"frame": 1, "call": "OnAnimationEnd"}, {"frame": 1, "call": "PlayEffectSound", "argument": "x"}]})",
                                                      1));
    owner.player->SetController(controller);
    owner.player->SetTrigger("PlayAnimation");
    // Goes on well past 0.1 s, so the loop also runs frames after the player has left it.
    frames.RunFor(0.5);
    EXPECT_EQ(owner.player, nullptr);
    EXPECT_EQ(owner.calls, 1);
}

TEST(AnimatorOverrideController, ReplacesOnlyTheNamedSlotOfItsBase) {
    auto base = AnimatorController::MakeStandard();
    auto baseClip = MakeClip(R"({"frameRate": 1, "frames": ["a"]})", 1);
    // A second slot that is not overridden, to show that lookups for it pass through to the base.
    base->AddSlot("Idle", baseClip);
    AnimatorOverrideController wrapper(base);
    auto clip = MakeClip(R"({"frameRate": 1, "frames": ["a"]})", 1);
    EXPECT_EQ(wrapper.Clip("AnimationClip"), nullptr);
    wrapper.SetOverride("AnimationClip", clip);
    EXPECT_EQ(wrapper.Clip("AnimationClip"), clip);
    EXPECT_EQ(wrapper.Clip("Idle"), baseClip);
    // Triggers are not overridden; the wrapper answers with the base's mapping.
    EXPECT_EQ(wrapper.SlotOfTrigger("PlayAnimation"), "AnimationClip");
    wrapper.SetOverride("AnimationClip", nullptr);
    EXPECT_EQ(wrapper.Override("AnimationClip"), nullptr);
    // Null again, as before the override: the base has no clip in this slot.
    EXPECT_EQ(wrapper.Clip("AnimationClip"), nullptr);
}
