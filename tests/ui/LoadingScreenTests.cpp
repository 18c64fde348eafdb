/*
 * Follows the loading screen from its status line to the tap that leaves it, and checks the
 * arithmetic that sizes its picture. The start-up cases drive a harness game through Start and
 * RunUntilReady, and only a tap made after those two may lead into the game. The dot case sets the
 * component up by hand instead, and the picture case needs no game, because CoverSize is static.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/ui/Text.h"
#include "ui/PrologueStandInUIComponent.h"

namespace {

using Corvane::UI::LoadingUIComponent;
using UiTesting::GameHarness;

TEST(LoadingScreen, CountsItsDotsToFourAndStartsAgainAtOne) {
    GameHarness game;
    LoadingUIComponent& loading = game.Loading();
    // The status line alone, without a table load to end it.
    loading.SetupComponent();
    // Seeded with the first text, so shown.back() is valid at the first poll. Only a change is
    // recorded, so a text that stands for many frames counts once.
    std::vector<std::string> shown{loading.loadingText->String()};
    // The result is not checked here: if ten seconds pass first, the list is too short and the
    // comparison below fails.
    game.RunUntil(
        [&] {
            if (loading.loadingText->String() != shown.back())
                shown.push_back(loading.loadingText->String());
            return shown.size() >= 8;
        },
        10);
    // The bare word appears once. After four dots the count goes on at one, so eight entries carry
    // 0, 1, 2, 3, 4, 1, 2, 3 dots.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                        "Loading....", "Loading.", "Loading..", "Loading..."}));
    EXPECT_FALSE(loading.continueText->ActiveSelf());
    EXPECT_FALSE(loading.IsInteractable());
}

TEST(LoadingScreen, StartUpEndsAtTheContinueLine) {
    GameHarness game;
    LoadingUIComponent& loading = game.Loading();
    EXPECT_FALSE(loading.crestText->ActiveSelf());
    game.Start();
    EXPECT_EQ(loading.loadingText->String(), "Loading");
    EXPECT_FALSE(loading.continueText->ActiveSelf());
    // The knob turns while the tables load.
    game.Driver().RunFor(0.5);
    EXPECT_NE(loading.knobImage->Rotation(), 0.0f);
    EXPECT_FALSE(loading.IsInteractable());

    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_EQ(loading.loadingText->String(), "Ready");
    EXPECT_EQ(loading.continueText->String(), "Tap to continue");
    EXPECT_TRUE(loading.continueText->ActiveSelf());
    EXPECT_TRUE(game.Driver().IsVisible(*loading.continueText));
    // Ready: the knob stands still and glows.
    EXPECT_EQ(loading.knobImage->Rotation(), 0.0f);
    game.Driver().RunFor(0.5);
    EXPECT_EQ(loading.knobImage->Rotation(), 0.0f);
    // The glow is read from the alpha, which has to be below opaque half a second in.
    EXPECT_LT(loading.knobImage->Color().a, 1.0f);
    EXPECT_FALSE(game.Game().IsActive());
}

TEST(LoadingScreen, TakesOneTapOnlyOnceTheContinueLineIsShown) {
    GameHarness game;
    game.Start();
    // Too early: nothing happens.
    game.TapLoading();
    game.Driver().RunFor(0.3);
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_FALSE(game.Game().IsActive());
    EXPECT_TRUE(game.Loading().RectTransform().ActiveSelf());

    game.TapLoading();
    EXPECT_FALSE(game.Loading().IsInteractable());
    // A second tap while the screen fades out.
    game.TapLoading();
    ASSERT_TRUE(game.RunUntilStarted());
    // Three more seconds give a second entry, if the extra tap had caused one, time to show in the
    // counts below.
    game.Driver().RunFor(3);
    auto& prologue =
        dynamic_cast<Corvane::UI::PrologueStandInUIComponent&>(*game.Game().prologueUIComponent);
    EXPECT_EQ(prologue.assignedIds.size(), 1u);
    EXPECT_EQ(game.gameStarts, 1);
    EXPECT_FALSE(game.Loading().RectTransform().ActiveSelf());
}

TEST(LoadingScreen, TheBackKeyDoesNothingThere) {
    GameHarness game;
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    game.Driver().PressBack();
    game.Driver().RunFor(0.5);
    EXPECT_EQ(game.Game().QuitPopup(), nullptr);
    EXPECT_EQ(game.Game().NavigationStackSize(), 0u);
    EXPECT_TRUE(game.Loading().IsInteractable());
}

TEST(LoadingScreen, ThePictureCoversTheCanvasWithoutDistortion) {
    const Platform::Vec2 canvas{1080, 1920};
    // The scale is the larger of the two canvas-to-picture ratios. For 1000 x 1000 these are 1.08
    // and 1.92, so 1.92 gives 1920 x 1920 and the sides overhang. A picture without width has no
    // ratio and takes the canvas size.
    const std::pair<Platform::Vec2, Platform::Vec2> cases[] = {
        {{540, 960}, {1080, 1920}},   {{1000, 1000}, {1920, 1920}}, {{2000, 1000}, {3840, 1920}},
        {{1080, 3840}, {1080, 3840}}, {{0, 100}, {1080, 1920}},
    };
    for (const auto& [picture, expected] : cases) {
        const Platform::Vec2 size = LoadingUIComponent::CoverSize(picture, canvas);
        EXPECT_FLOAT_EQ(size.x, expected.x) << picture.x << " x " << picture.y;
        EXPECT_FLOAT_EQ(size.y, expected.y) << picture.x << " x " << picture.y;
    }
}

}  // namespace
