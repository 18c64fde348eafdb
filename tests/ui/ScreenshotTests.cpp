// The three screens a player meets first, rendered headless for a person to look at
// (build/<preset>/tests/ui-*.png), with the checks a picture allows cheaply.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"

namespace {

using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

std::string PicturePath(const std::string& name) {
    return std::string(LF_BINARY_DIR) + "/tests/ui-" + name + ".png";
}

// Whether the pixel is near the colour.
bool Near(Platform::Pixel pixel, Platform::Pixel colour, int tolerance = 12) {
    return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
           std::abs(pixel.b - colour.b) <= tolerance;
}

TEST(Screenshot, TheLoadingScreenReadyForATap) {
    GameHarness game;
    game.Start();
    ASSERT_TRUE(game.RunUntilReady());
    game.Driver().RunFor(0.3);
    ASSERT_TRUE(game.Driver().SaveFrame(PicturePath("loading")));
    // The game's name and the tap prompt are drawn where they stand.
    const Platform::Rect prompt = game.Driver().ScreenRect(*game.Loading().continueText);
    const Platform::PixelRect area{static_cast<int>(prompt.x), static_cast<int>(prompt.y),
                                   static_cast<int>(prompt.width), static_cast<int>(prompt.height)};
    EXPECT_GT(Platform::Testing::CountPixelsUnlike(game.Driver().Pixels(), area,
                                                   game.Driver().ReadPixel(area.x, area.y), 40),
              500);
}

TEST(Screenshot, TheGameScreenInTheMiddleOfTheChat) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    ASSERT_TRUE(game.RunUntil([&] { return game.Chat().data.size() >= 5; }, 30));
    game.Driver().RunFor(0.5);
    ASSERT_TRUE(game.Driver().SaveFrame(PicturePath("game")));
    // The tab bar in its panel colour at the bottom, the chat's bubbles above it.
    EXPECT_TRUE(Near(game.Driver().ReadPixel(8, 1910), {0x1E, 0x27, 0x40, 255}));
    EXPECT_NE(game.Driver().FindText("Are you awake?"), nullptr);
}

TEST(Screenshot, TheQuitConfirmation) {
    GameHarnessOptions options;
    options.savedChatId = 10000300;
    GameHarness game(options);
    ASSERT_TRUE(game.StartIntoGame());
    game.Driver().RunFor(2);
    game.Driver().PressBack();
    game.Driver().RunFor(0.6);
    ASSERT_NE(game.Game().QuitPopup(), nullptr);
    ASSERT_TRUE(game.Driver().SaveFrame(PicturePath("quit")));
    // The screen behind the question is dimmed: the tab bar is darker than its own colour.
    const Platform::Pixel tabBar = game.Driver().ReadPixel(8, 1910);
    EXPECT_LT(tabBar.r + tabBar.g + tabBar.b, 0x1E + 0x27 + 0x40 - 30);
}

}  // namespace
