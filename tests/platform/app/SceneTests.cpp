/*
 * Tests the scene as a registry of components and as the gate for app life. Components register
 * with a scene, are found by type through a cached static Get, and leave the registry when
 * destroyed. Focus, minimising, quit and the back key are then driven by hand on a manual clock,
 * which shows when frames run, what engine time does and which notifications go out. The component
 * caches are static and outlive each scene, so a lookup must notice when the scene it was filled
 * from has gone.
 */
#include "platform/app/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ServiceSlot.h"
#include "platform/routine/RoutineRunner.h"

namespace Platform {
namespace {

class RootScreen : public Component {
public:
    static RootScreen& Get() {
        return _component.Get("Cannot find RootScreen from the Main Scene");
    }
    // One cache for the type, shared by all scenes and tests in the process.
    static inline CachedComponent<RootScreen> _component;
    int value = 0;
};

class SoundPlayer : public Component {};

// A screen is a node of the tree and a component of the scene at once.
class GameScreen : public Node, public Component {
public:
    // Registers itself while being built, so a screen added to the tree can be found at once.
    explicit GameScreen(Scene& scene) : Node("GameScreen") { scene.Register(*this); }
    static GameScreen& Get() {
        return _component.Get("Cannot find GameScreen from the Main Scene");
    }
    static inline CachedComponent<GameScreen> _component;
};
class SpecialSoundPlayer : public SoundPlayer {};

TEST(SceneComponents, GetSearchesTheSceneCachesAndRaisesWhenMissing) {
    Scene scene(SceneClock::Manual);
    // A try block and not EXPECT_THROW, because the message has to be checked as well.
    try {
        RootScreen::Get();
        FAIL() << "Get found a component that is not there";
    } catch (const NullReference& e) {
        EXPECT_STREQ(e.what(), "Cannot find RootScreen from the Main Scene");
    }
    RootScreen& root = scene.Emplace<RootScreen>();
    root.value = 7;
    EXPECT_EQ(&RootScreen::Get(), &root);
    EXPECT_EQ(RootScreen::_component.Cached(), &root);
    EXPECT_EQ(RootScreen::Get().value, 7);
}

TEST(SceneComponents, FindsByBaseTypeAndForgetsDestroyedComponents) {
    Scene scene(SceneClock::Manual);
    {
        // The inner block destroys the component while the scene lives on.
        SpecialSoundPlayer special;
        scene.Register(special);
        // Asked for by its base type, the scene hands back the derived object.
        EXPECT_EQ(scene.Find<SoundPlayer>(), &special);
        EXPECT_EQ(special.OwnerScene(), &scene);
    }
    // The destroyed one left the registry by itself.
    EXPECT_EQ(scene.Find<SoundPlayer>(), nullptr);
    EXPECT_EQ(scene.ComponentCount(), 0u);
}

TEST(SceneComponents, ACachedComponentOfAnEarlierSceneIsNotReturned) {
    {
        Scene first(SceneClock::Manual);
        first.Emplace<RootScreen>();
        // Fills the static cache with a component that dies with this scene.
        RootScreen::Get();
    }
    Scene second(SceneClock::Manual);
    RootScreen& fresh = second.Emplace<RootScreen>();
    // The first scene's instance is gone; Get must search again, not hand back a dangling one.
    EXPECT_EQ(&RootScreen::Get(), &fresh);
    // The second scene and its component are still alive here, so the throw shows that the reset
    // cuts Get off from them.
    ResetServicesForTests();
    EXPECT_THROW(RootScreen::Get(), NullReference);
}

TEST(SceneComponents, AScreenInTheTreeIsFoundUntilItIsDestroyed) {
    Scene scene(SceneClock::Manual);
    auto* screen = scene.MainLayer().Add<GameScreen>(scene);
    screen->SetActive(false);  // an inactive screen is still found, as the loading screen hides it
    EXPECT_EQ(&GameScreen::Get(), screen);
    screen->Destroy();
    // Destroy alone does not free the node; it stays until a frame has run.
    scene.RunFrames(1);  // the frame frees destroyed nodes
    EXPECT_THROW(GameScreen::Get(), NullReference);
}

TEST(SceneComponents, ARegistrationWithAnotherSceneIsRefused) {
    Scene a(SceneClock::Manual);
    Scene b(SceneClock::Manual);
    SoundPlayer player;
    a.Register(player);
    EXPECT_THROW(b.Register(player), std::logic_error);
    // The refused call must leave nothing behind in the second scene.
    EXPECT_EQ(b.Find<SoundPlayer>(), nullptr);
}

// Records the app-life notifications in the order they arrive.
struct LifeLog {
    // The listeners capture this, so the log must stay where it is for as long as the scene can
    // notify.
    explicit LifeLog(Scene& scene) {
        scene.onFocusLost.AddListener([this] { events.push_back("focus lost"); });
        scene.onFocusRegained.AddListener([this] { events.push_back("focus regained"); });
        scene.onQuit.AddListener([this] { events.push_back("quit"); });
        scene.onBackKey.AddListener([this] { events.push_back("back"); });
    }
    std::vector<std::string> events;
};

TEST(SceneLife, QuitLosesFocusFirstAndHappensOnce) {
    Scene scene(SceneClock::Manual);
    LifeLog log(scene);
    scene.Quit();
    scene.Quit();
    // The second Quit adds neither event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"focus lost", "quit"}));
    EXPECT_TRUE(scene.QuitRequested());
}

TEST(SceneLife, QuitWhileUnfocusedDoesNotLoseFocusTwice) {
    Scene scene(SceneClock::Manual);
    LifeLog log(scene);
    scene.SetFocused(false);
    scene.Quit();
    // Focus was already gone, so Quit adds only its own event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"focus lost", "quit"}));
}

TEST(SceneLife, NoFrameRunsWhileUnfocusedOrMinimisedAndEngineTimeStandsStill) {
    Scene scene(SceneClock::Manual);
    RoutineRunner runner(scene.Loop());
    int ticks = 0;
    scene.Loop().AddUpdater(FramePhase::Update, [&](FrameLoop&) { ++ticks; });
    scene.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    const Micros before = scene.Loop().Time();

    scene.SetFocused(false);
    // Returns although no frame can run; the time asked for is simply spent away.
    scene.RunFor(2.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(scene.RunFrame());

    scene.SetFocused(true);
    // Focused but minimised: either state alone is enough to hold the frames.
    scene.SetMinimised(true);
    scene.RunFrames(10);
    EXPECT_EQ(ticks, 3);

    scene.SetMinimised(false);
    scene.RunFrames(1);
    EXPECT_EQ(ticks, 4);
    // Two seconds in the background do not count as engine time.
    EXPECT_EQ(scene.Loop().Time() - before, FrameMicros);
    // The first frame back also sees an ordinary step, so nothing that moves by delta time jumps.
    EXPECT_EQ(scene.Loop().DeltaTime(), FrameMicros);
}

TEST(SceneLife, ATimedWaitDoesNotEndWhileTheAppIsAway) {
    Scene scene(SceneClock::Manual);
    RoutineRunner runner(scene.Loop());
    bool done = false;
    // The routine reads its captures through this lambda object, so the lambda is kept in a named
    // variable that outlives the routine. Called as a temporary, it would be gone before the wait
    // ends.
    auto wait = [&]() -> Routine {
        co_await Seconds{1.0};
        done = true;
    };
    runner.Start(wait());
    scene.RunFor(0.5);
    scene.SetFocused(false);
    scene.RunFor(5.0);
    scene.SetFocused(true);
    scene.RunFrames(1);
    // Half a second and one frame of engine time have passed, although the clock has moved on by
    // more than five seconds.
    EXPECT_FALSE(done);
    // A little under half a second is left, well within the limit of one.
    EXPECT_TRUE(scene.RunUntil([&] { return done; }, 1.0));
}

TEST(SceneLife, TheBackKeyReachesSubscribersAtTheNextFrameOnly) {
    Scene scene(SceneClock::Manual);
    LifeLog log(scene);
    int downFrames = 0;
    scene.Loop().AddUpdater(FramePhase::Update, [&](FrameLoop&) {
        // Counts the frames that see the key as down: one of the three, not each frame until some
        // release.
        if (scene.BackKeyDown()) ++downFrames;
    });
    scene.PressBack();
    EXPECT_TRUE(log.events.empty());
    scene.RunFrames(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"back"}));
    EXPECT_EQ(downFrames, 1);
}

TEST(SceneLife, ABackKeyWaitingWhenFocusGoesIsDropped) {
    Scene scene(SceneClock::Manual);
    LifeLog log(scene);
    scene.PressBack();
    scene.SetFocused(false);
    // One press waits from before the focus loss and this one comes during it; neither may turn up
    // after the return.
    scene.PressBack();
    scene.SetFocused(true);
    scene.RunFrames(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"focus lost", "focus regained"}));
}

TEST(SceneLife, RegainingFocusNotifiesOnceAndOnlyOnAChange) {
    Scene scene(SceneClock::Manual);
    LifeLog log(scene);
    // A scene starts out focused, so this changes nothing and must not notify.
    scene.SetFocused(true);
    scene.SetFocused(false);
    scene.SetFocused(false);
    scene.SetFocused(true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"focus lost", "focus regained"}));
}

TEST(SceneLife, AWindowSceneCannotBeSteppedByHand) {
    // A scene on the real clock is driven by its window, so stepping it by hand is refused with an
    // exception.
    Scene scene(SceneClock::Real);
    EXPECT_FALSE(scene.IsHeadless());
    EXPECT_THROW(scene.RunFrames(1), std::logic_error);
}

}  // namespace
}  // namespace Platform
