/*
 * Loads sprites, textures, sounds, clips and atlases from a temporary asset directory, both at
 * once and asynchronously. An asynchronous request is finished by Poll, which a test calls itself
 * or lets a frame loop call through InstallUpdater. Both ways of loading share one cache, which
 * keeps a resource until UnloadUnused finds that nobody else holds it. That cache is global, so a
 * test creates its TempAssets first, which empties the cache at both ends. Failed loads give null
 * and a warning.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempAssets.h"
#include "platform/resources/Resources.h"
#include "platform/routine/ManualFrames.h"
#include "platform/routine/RoutineRunner.h"
#include "support/LogCapture.h"

using namespace Platform;
using Platform::Testing::LogCapture;
using Platform::Testing::TempAssets;

namespace {

// Two frames at rate 10 last 200 000 us, and the mark at frame 2 sits on that end. The tests write
// Spin_000 and Spin_001, or only one of them, to match.
const char* const SmallClip = R"({"frameRate": 10, "atlas": "Images/Animations/Spin",
  "frames": ["Spin_000", "Spin_001"], "marks": [{"frame": 2, "call": "OnAnimationEnd"}]})";

// Runs frames until the predicate holds, giving the reading threads real time between them.
bool RunFramesUntil(ManualFrames& frames, const std::function<bool()>& done) {
    // Gives up after 5000 rounds, at least five seconds of real time, so a load that never
    // finishes fails the test instead of hanging it.
    for (int i = 0; i < 5000 && !done(); ++i) {
        frames.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, because the loop may have ended on its count and the last frame may have
    // brought the result.
    return done();
}

}  // namespace

TEST(Resources, RefusesNamesThatWouldLeaveTheAssetDirectory) {
    TempAssets assets("escape");
    // Real files outside the root, and inside it, that an unchecked name would reach.
    TempAssets::WritePng(assets.Outside() / "Secret.png", 4, 4);
    assets.Wav("Sounds/Ok.wav", 0.1);
    // Lies inside the asset root, so a check against the root alone would let the Thumbnails atlas
    // reach it as ../Secret. The atlas has to refuse that name itself.
    assets.Png("Images/Secret.png", 4, 4);
    assets.Png("Images/Thumbnails/Anna.png", 4, 4);
    // Given without an extension, like the other names: with .png added it would be the file just
    // written outside the root.
    const std::string absolute = (assets.Outside() / "Secret").string();
    // The name with the zero byte is 18 characters long as a string, but read as a C string it
    // would shrink to Images/Secret, a picture that exists. Sounds/.. resolves to the root itself,
    // and the backslash name climbs only where backslashes separate folders.
    const std::vector<std::string> names = {
        "../Secret",
        "Images/../../Secret",
        absolute,
        "Sounds/..",
        std::string("Images/Secret\0.png", 18),
        "Images\\..\\..\\Secret",
        "",
        "..",
    };
    for (const std::string& name : names) {
        EXPECT_EQ(Resources::LoadSprite(name), nullptr) << name;
        EXPECT_EQ(Resources::LoadTexture(name), nullptr) << name;
        EXPECT_EQ(Resources::LoadAudioClip(name), nullptr) << name;
        EXPECT_EQ(Resources::LoadAnimationClip(name), nullptr) << name;
        EXPECT_EQ(Resources::LoadAtlas(name), nullptr) << name;
    }
    // A refused name must still give a request that completes, with null as its result; otherwise
    // whoever waits for it would wait forever.
    auto asyncSprite = Resources::LoadSpriteAsync("../Secret");
    auto asyncAtlas = Resources::LoadAtlasAsync("..");
    auto asyncClip = Resources::LoadAnimationClipAsync("../Secret");
    while (Resources::PendingCount() > 0) Resources::Poll();
    EXPECT_TRUE(asyncSprite->IsDone() && asyncAtlas->IsDone() && asyncClip->IsDone());
    EXPECT_EQ(asyncSprite->Result(), nullptr);
    EXPECT_EQ(asyncAtlas->Result(), nullptr);
    EXPECT_EQ(asyncClip->Result(), nullptr);

    // A sprite name of an atlas is one file name: it cannot climb to a sibling folder.
    AtlasPtr thumbnails = Resources::LoadAtlas("Images/Thumbnails");
    // Stops here if the folder did not load, as the next lines use the atlas.
    ASSERT_NE(thumbnails, nullptr);
    EXPECT_NE(thumbnails->Sprite("Anna"), nullptr);
    for (const char* name : {"../Secret", "..", "/Secret", "sub/Anna", ""})
        EXPECT_EQ(thumbnails->Sprite(name), nullptr) << name;
    // The checked names still work.
    EXPECT_NE(Resources::LoadAudioClip("Sounds/Ok"), nullptr);
    // The extension may be written or left out.
    EXPECT_NE(Resources::LoadAudioClip("Sounds/Ok.wav"), nullptr);
}

TEST(Resources, MissingResourcesAreNoneAndReportedOnce) {
    TempAssets assets("missing");
    LogCapture log;
    // The second round asks for the same four names again and must stay silent, so four warnings
    // remain and not eight.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Resources::LoadSprite("Images/Nobody"), nullptr);
        EXPECT_EQ(Resources::LoadAudioClip("Sounds/Nothing"), nullptr);
        EXPECT_EQ(Resources::LoadAnimationClip("Animations/Nothing"), nullptr);
        EXPECT_EQ(Resources::LoadAtlas("Images/NoFolder"), nullptr);
    }
    EXPECT_EQ(log.Warnings().size(), 4u);
    // A failed load leaves no entry in the cache.
    EXPECT_EQ(Resources::CachedCount(), 0u);

    // Files that are there but are not what they claim to be are none as well.
    assets.Write("Images/Broken.png", "not a picture");
    // Well-formed JSON, but without the frames a clip needs, so it is the clip parser that refuses
    // it.
    assets.Write("Animations/Broken.json", "{\"frameRate\": 10}");
    EXPECT_EQ(Resources::LoadSprite("Images/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadAnimationClip("Animations/Broken"), nullptr);
}

// The fault is found while loading in the background, yet the one warning must name both the clip
// and the missing field, or the broken file would be hard to find.
TEST(Resources, AnAsyncLoadOfABrokenClipIsNoneAndSaysWhatIsWrong) {
    TempAssets assets("brokenclip");
    assets.Write("Animations/Broken.json", "{\"frameRate\": 10}");
    LogCapture log;
    auto request = Resources::LoadAnimationClipAsync("Animations/Broken");
    while (!request->IsDone()) Resources::Poll();
    EXPECT_EQ(request->Result(), nullptr);
    // An assertion that ends the test, since the next lines index the first warning.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Animations/Broken"), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].find("frames"), std::string::npos) << log.Warnings()[0];
}

TEST(Resources, AsyncLoadCompletesOnTheMainThreadAfterFramesWithTheSameSprite) {
    TempAssets assets("async");
    assets.Png("Images/Portrait.png", 30, 20);
    ManualFrames frames;
    // From here on the running frames poll the pending loads; the returned id is needed to take
    // the updater out again at the end.
    const int updater = Resources::InstallUpdater(frames.loop);

    auto request = Resources::LoadSpriteAsync("Images/Portrait");
    // A request is never done inside the call that made it, so a caller has time to add its
    // callback.
    EXPECT_FALSE(request->IsDone());
    std::thread::id completedOn;
    std::uint64_t completedInFrame = 0;
    // Notes the thread and the frame of the completion. The callback writes to locals of this
    // test, which is why the request is run to its end below while they still exist.
    request->OnComplete([&](const SpritePtr&) {
        completedOn = std::this_thread::get_id();
        completedInFrame = frames.loop.FrameCount();
    });
    ASSERT_TRUE(RunFramesUntil(frames, [&] { return request->IsDone(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    // The variable starts at 0, so 1 or more shows both that the callback ran and that it ran
    // during a frame.
    EXPECT_GE(completedInFrame, 1u);
    ASSERT_NE(request->Result(), nullptr);
    EXPECT_EQ(request->Result()->Width(), 30);
    EXPECT_EQ(request->Result()->Height(), 20);
    // The blocking load finds what the asynchronous one put into the cache and returns the same
    // object, not an equal copy.
    EXPECT_EQ(Resources::LoadSprite("Images/Portrait"), request->Result());

    // Already cached: still not done inside the call, done by the next frame, same object.
    auto again = Resources::LoadSpriteAsync("Images/Portrait");
    EXPECT_FALSE(again->IsDone());
    // A single frame without any real waiting is enough, because there is no file left to read.
    frames.RunFrames(1);
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Result(), request->Result());

    // A routine can wait for it; a callback added late runs at once.
    auto missing = Resources::LoadSpriteAsync("Images/Missing");
    RoutineRunner runner(frames.loop);
    // Loading a missing picture also ends the wait: the routine goes on when the request is done,
    // whether or not it has a result.
    auto waiting = runner.Start(WaitUntilDone(missing));
    EXPECT_TRUE(waiting.IsRunning());
    ASSERT_TRUE(RunFramesUntil(frames, [&] { return !waiting.IsRunning(); }));
    EXPECT_EQ(missing->Result(), nullptr);
    bool lateCallback = false;
    // The flag becomes true only if the callback runs inside this call and receives null.
    missing->OnComplete([&](const SpritePtr& s) { lateCallback = s == nullptr; });
    EXPECT_TRUE(lateCallback);
    frames.loop.RemoveUpdater(updater);
}

TEST(Resources, CacheGivesTheSameObjectUntilNobodyHoldsIt) {
    TempAssets assets("cache");
    assets.Png("Images/A.png", 8, 8);
    assets.Png("Images/B.png", 9, 9);
    assets.Wav("Sounds/Click.wav", 0.05);

    SpritePtr a = Resources::LoadSprite("Images/A");
    EXPECT_EQ(Resources::LoadSprite("Images/A"), a);
    // Only a weak pointer is kept, so from this line on the cache alone holds the sprite. The same
    // goes for the sound below.
    std::weak_ptr<const Sprite> b = Resources::LoadSprite("Images/B");
    std::weak_ptr<const AudioClip> click = Resources::LoadAudioClip("Sounds/Click");
    SurfacePtr texture = Resources::LoadTexture("Images/B");
    EXPECT_FALSE(b.expired());  // the cache keeps it until unused resources are released
    // Sprite A, sprite B, the sound and texture B. A sprite and a texture of the same file are two
    // entries.
    EXPECT_EQ(Resources::CachedCount(), 4u);

    // Sprite B and the sound go; sprite A and texture B are still held by this test and must stay.
    EXPECT_EQ(Resources::UnloadUnused(), 2u);
    EXPECT_TRUE(b.expired());
    EXPECT_TRUE(click.expired());
    EXPECT_EQ(Resources::LoadSprite("Images/A"), a);  // held, so kept
    EXPECT_EQ(Resources::LoadTexture("Images/B"), texture);
    a.reset();
    texture.reset();
    // With both pointers reset, the remaining two entries are released as well.
    EXPECT_EQ(Resources::UnloadUnused(), 2u);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

// Follows one atlas from a blocking load through an asynchronous one to its release, comparing
// pointers to show that no picture is loaded twice.
TEST(Resources, FolderAtlasGivesSpritesByName) {
    TempAssets assets("atlas");
    assets.Png("Images/Thumbnails/Anna.png", 10, 12);
    assets.Png("Images/Thumbnails/Ren.png", 14, 16);

    AtlasPtr atlas = Resources::LoadAtlas("Images/Thumbnails");
    ASSERT_NE(atlas, nullptr);
    SpritePtr anna = atlas->Sprite("Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->Width(), 10);
    EXPECT_EQ(anna->Height(), 12);
    EXPECT_EQ(atlas->Sprite("Ren")->Width(), 14);
    // A name without a file gives null and does not count as loaded, as the count of 2 further
    // down confirms.
    EXPECT_EQ(atlas->Sprite("Nobody"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Images/Thumbnails/Anna"), anna);  // one sprite per file
    EXPECT_EQ(Resources::LoadAtlas("Images/Thumbnails"), atlas);
    EXPECT_EQ(Resources::LoadAtlas("Images/Thumbnails/Anna"), nullptr);  // a file is no atlas

    // The asynchronous load reads the whole folder and gives the same atlas and sprites.
    auto request = Resources::LoadAtlasAsync("Images/Thumbnails");
    while (!request->IsDone()) Resources::Poll();
    // The atlas was already cached, so the request hands out that object instead of building a
    // second one.
    EXPECT_EQ(request->Result(), atlas);
    EXPECT_EQ(atlas->LoadedCount(), 2u);
    EXPECT_EQ(atlas->Sprite("Anna"), anna);

    // An atlas keeps the sprites it gave out; releasing it lets them go too.
    std::weak_ptr<const Sprite> ren = atlas->Sprite("Ren");
    // All three holders have to go: the sprite pointer, the atlas, and the request, whose result
    // holds the atlas too.
    anna.reset();
    atlas.reset();
    request.reset();
    // One call must be enough for both levels. The sprites become unused only when the atlas
    // holding them is released, so a single pass that looked at the sprites first would leave them
    // behind.
    Resources::UnloadUnused();
    EXPECT_TRUE(ren.expired());
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

// The two pictures differ in size, 6 and 7 pixels, so a width of 7 at index 1 proves the order of
// the frames.
TEST(Resources, AnimationClipLoadsItsFramesAndFreesThemWithIt) {
    TempAssets assets("clip");
    assets.Png("Images/Animations/Spin/Spin_000.png", 6, 6);
    assets.Png("Images/Animations/Spin/Spin_001.png", 7, 7);
    assets.Write("Animations/Spin.json", SmallClip);

    auto request = Resources::LoadAnimationClipAsync("Animations/Spin");
    while (!request->IsDone()) Resources::Poll();
    AnimationClipPtr clip = request->Result();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Frames().size(), 2u);
    EXPECT_EQ(clip->Frames()[1]->Width(), 7);
    EXPECT_EQ(Resources::LoadAnimationClip("Animations/Spin"), clip);
    // The frames are the atlas's sprites, as the still picture of a cell takes them.
    EXPECT_EQ(Resources::LoadAtlas("Images/Animations/Spin")->Sprite("Spin_000"),
              clip->Frames()[0]);

    std::weak_ptr<const AnimationClip> weakClip = clip;
    // The frame is watched apart from its clip, to show that the clip's release also frees its
    // pictures.
    std::weak_ptr<const Sprite> frame = clip->Frames()[0];
    clip.reset();
    request.reset();
    Resources::UnloadUnused();
    EXPECT_TRUE(weakClip.expired());
    EXPECT_TRUE(frame.expired());
    // Nothing is left over, not even the atlas through which the frames were loaded.
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

// Spin_000 is left out on purpose. It stays as a null entry; if it were dropped, the clip would
// last 100 000 us instead of 200 000 and Spin_001 would be shown from 0 instead of from 100 000.
// Code that draws a clip must therefore expect null frames.
TEST(Resources, ClipWithMissingFramesKeepsTheirPlaceInTime) {
    TempAssets assets("clipgap");
    assets.Png("Images/Animations/Spin/Spin_001.png", 7, 7);
    assets.Write("Animations/Spin.json", SmallClip);
    AnimationClipPtr clip = Resources::LoadAnimationClip("Animations/Spin");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Frames().size(), 2u);
    EXPECT_EQ(clip->Frames()[0], nullptr);
    EXPECT_NE(clip->Frames()[1], nullptr);
    EXPECT_EQ(clip->Length(), 200'000);
}

TEST(Resources, HeadlessLoadsCanCompleteOnTheNextFrameEveryTime) {
    TempAssets assets("nextpoll");
    assets.Png("Images/Animations/Spin/Spin_000.png", 6, 6);
    assets.Png("Images/Animations/Spin/Spin_001.png", 7, 7);
    assets.Png("Images/Thumbnails/Anna.png", 4, 4);
    assets.Write("Animations/Spin.json", SmallClip);
    // With this set, one poll completes whatever is pending, however far the reading has come.
    // Runs on a manual clock then get their results in the same frame each time, without the real
    // waits of RunFramesUntil.
    Resources::SetCompleteOnNextPoll(true);
    ManualFrames frames;
    const int updater = Resources::InstallUpdater(frames.loop);
    auto clip = Resources::LoadAnimationClipAsync("Animations/Spin");
    auto atlas = Resources::LoadAtlasAsync("Images/Thumbnails");
    auto sprite = Resources::LoadSpriteAsync("Images/Thumbnails/Anna");
    EXPECT_FALSE(clip->IsDone() || atlas->IsDone() || sprite->IsDone());
    // One frame polls once, and all three kinds of request have to be done after it, including the
    // clip with its two pictures.
    frames.RunFrames(1);
    EXPECT_TRUE(clip->IsDone() && atlas->IsDone() && sprite->IsDone());
    ASSERT_NE(clip->Result(), nullptr);
    EXPECT_NE(clip->Result()->Frames()[1], nullptr);
    // The atlas and the direct request were pending together for the same file and must still
    // share one sprite.
    EXPECT_EQ(atlas->Result()->Sprite("Anna"), sprite->Result());
    EXPECT_EQ(Resources::PendingCount(), 0u);
    frames.loop.RemoveUpdater(updater);
}

// The frame a clip is unloaded (its resources released) may be the frame a cell asks for a
// picture that only the cache still held: the pending load must still deliver it.
TEST(Resources, AnAsyncLoadOfACachedResourceSurvivesAReleaseBeforeItCompletes) {
    TempAssets assets("release");
    assets.Png("Images/Held.png", 5, 5);
    assets.Wav("Sounds/Held.wav", 0.05);
    assets.Png("Images/Animations/Spin/Spin_000.png", 6, 6);
    assets.Png("Images/Animations/Spin/Spin_001.png", 7, 7);
    assets.Write("Animations/Spin.json", SmallClip);
    // Cached, and held by nobody.
    ASSERT_NE(Resources::LoadSprite("Images/Held"), nullptr);
    // The returned pointer is a temporary that is gone after this line, so only the cache keeps
    // the sound.
    ASSERT_NE(Resources::LoadAudioClip("Sounds/Held"), nullptr);
    ASSERT_NE(Resources::LoadAnimationClip("Animations/Spin"), nullptr);

    auto sprite = Resources::LoadSpriteAsync("Images/Held");
    auto sound = Resources::LoadAudioClipAsync("Sounds/Held");
    auto clip = Resources::LoadAnimationClipAsync("Animations/Spin");
    // The critical moment: the requests are made but not completed, and nobody else holds the
    // resources. Releasing here must not leave the requests with an empty result.
    Resources::UnloadUnused();
    while (Resources::PendingCount() > 0) Resources::Poll();
    ASSERT_NE(sprite->Result(), nullptr);
    EXPECT_EQ(sprite->Result()->Width(), 5);
    EXPECT_NE(sound->Result(), nullptr);
    ASSERT_NE(clip->Result(), nullptr);
    // The clip has to come back with both frames, not merely as an object.
    EXPECT_EQ(clip->Result()->Frames().size(), 2u);
}
