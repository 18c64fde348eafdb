/*
 * Checks how notch text is parsed into four insets, and how those insets, given in canvas units,
 * shrink the safe area as the screen changes size. Size and notch are set through static calls, so
 * without the reset in the fixture's teardown one test's values would carry into the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app/Screen.h"

namespace {

using Platform::Screen;
using Platform::ScreenInsets;

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, ReadsANotchOfTwoOrFourEdgesAndRefusesAnythingElse) {
    // Blank text is a valid notch of zeros, while a malformed one gives nullopt, so callers can
    // tell the two apart.
    const std::pair<const char*, std::optional<ScreenInsets>> cases[] = {
        {"", ScreenInsets{}},
        {"   ", ScreenInsets{}},
        {"132,102", ScreenInsets{132, 102, 0, 0}},
        {" 88 , 34 ", ScreenInsets{88, 34, 0, 0}},
        {"10,20,30,40", ScreenInsets{10, 20, 30, 40}},
        {"12.5,0", ScreenInsets{12.5f, 0, 0, 0}},
        {"132", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,,2", std::nullopt},
        {"-1,2", std::nullopt},
        {"top,bottom", std::nullopt},
        {"1,2x", std::nullopt},
        {"nan,1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Screen::ParseNotch(text), expected) << '"' << text << '"';
    }
}

TEST_F(ScreenTest, WithoutANotchTheSafeAreaIsTheWholeScreen) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    const Platform::Rect area = Screen::SafeArea();
    EXPECT_EQ(area, (Platform::Rect{0, 0, 1080, 1920}));
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (Platform::Rect{0, 0, 540, 960}));
}

TEST_F(ScreenTest, ANotchGivenOnTheCanvasScalesWithTheScreen) {
    Screen::SetNotch({132, 102, 20, 40});
    // The first two insets take 132 + 102 = 234 off the height, the last two 20 + 40 = 60 off the
    // width.
    EXPECT_EQ(Screen::SafeArea(), (Platform::Rect{20, 102, 1080 - 60, 1920 - 234}));
    // The window shows the canvas at half its size: the notch takes half as many pixels.
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (Platform::Rect{10, 51, 540 - 30, 960 - 117}));
}

TEST_F(ScreenTest, ANotchLargerThanTheScreenLeavesAnEmptyAreaInsideIt) {
    Screen::SetNotch({1500, 1000, 900, 900});
    // The insets add up to 2500 of 1920 and 1800 of 1080, so plain subtraction would give negative
    // sizes.
    const Platform::Rect area = Screen::SafeArea();
    EXPECT_GE(area.width, 0);
    EXPECT_GE(area.height, 0);
    EXPECT_LE(area.x + area.width, 1080);
    EXPECT_LE(area.y + area.height, 1920);
}

}  // namespace
