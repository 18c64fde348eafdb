// The widget demo, driven headless: what it draws and how it answers taps and keys.
#include "demo/DemoUi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Dropdown.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "support/SceneDriver.h"

namespace App {
namespace {

using Platform::Testing::CountPixelsUnlike;
using Platform::Testing::SceneDriver;

// The background colour the pixel counts compare against. If the demo's background changes, this
// must change with it, or bare areas count as ink.
constexpr Platform::Pixel Ground{24, 30, 44, 255};

class Demo : public testing::Test {
protected:
    // One frame runs before each test body, so the tests start from a scene that has been through
    // an update.
    Demo() : demo(driver.Scene()) { driver.RunFrames(1); }

    // The casts drop fractions, so a box from 10.9 starts at pixel 10. The result can therefore be
    // off by up to a pixel at each edge, which the strips checked below leave room for.
    Platform::PixelRect PixelArea(const Platform::Node& node) const {
        const Platform::Rect r = driver.ScreenRect(node);
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                static_cast<int>(r.height)};
    }

    // Must stay declared before the demo: members are built in this order and destroyed in
    // reverse, and the demo is built on this driver's scene.
    SceneDriver driver;
    DemoUi demo;
};

TEST_F(Demo, DrawsEachScriptInsideItsTextAndNothingBesideIt) {
    const std::string path = std::string(LF_BINARY_DIR) + "/tests/demo-ui.png";
    ASSERT_TRUE(driver.SaveFrame(path));
    for (const char* name : {"Title", "Latin", "Cyrillic", "Vietnamese", "Hangul", "Han", "Thai"}) {
        SCOPED_TRACE(name);
        auto* text = driver.Find<Platform::Text>(std::string("Main/Demo/") + name);
        ASSERT_NE(text, nullptr);
        const Platform::PixelRect box = PixelArea(*text);
        // For a 400 by 50 box, 20000 pixels, the two bounds ask for more than 200 and fewer than
        // 10000 inked pixels. A missing script fails the lower one, a box filled solid the upper
        // one.
        const int inked = CountPixelsUnlike(driver.Pixels(), box, Ground);
        // Glyphs cover a good part of a line of text, never all of its box.
        EXPECT_GT(inked, box.width * box.height / 100);
        EXPECT_LT(inked, box.width * box.height / 2);
        // The strip left of the box and the one just below it are bare background.
        EXPECT_EQ(CountPixelsUnlike(driver.Pixels(), {0, box.y, box.x - 4, box.height}, Ground), 0);
        // Starts one row past the box's computed bottom and looks at two rows, so a line that
        // spills downwards is caught while a rounded edge is not.
        EXPECT_EQ(CountPixelsUnlike(driver.Pixels(), {box.x, box.y + box.height + 1, box.width, 2},
                                    Ground),
                  0);
    }
    // A left-aligned line leaves the part of its box past the text's width empty.
    auto* latin = driver.Find<Platform::Text>("Main/Demo/Latin");
    const Platform::PixelRect box = PixelArea(*latin);
    const int drawn = static_cast<int>(latin->PreferredWidth());
    // Guarantees that the strip checked last, which starts 12 pixels past the text, is at least 9
    // pixels wide. With no width left, a count of zero would prove nothing.
    ASSERT_LT(drawn + 20, box.width);
    EXPECT_GT(CountPixelsUnlike(driver.Pixels(), {box.x, box.y, drawn, box.height}, Ground), 0);
    EXPECT_EQ(
        CountPixelsUnlike(driver.Pixels(),
                          {box.x + drawn + 12, box.y, box.width - drawn - 12, box.height}, Ground),
        0);
}

TEST_F(Demo, TheColourTagPaintsItsWordOrange) {
    driver.DrawFrame();
    const Platform::PixelRect box = PixelArea(*driver.Find("Main/Demo/Latin"));
    int orange = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const Platform::Pixel p = driver.ReadPixel(x, y);
            // Strong red, middling green, little blue: (255, 160, 40) passes, white fails on green
            // and the dark background fails on red. Loose bounds still accept many of the blended
            // pixels at glyph edges.
            if (p.r > 200 && p.g > 120 && p.g < 180 && p.b < 100) ++orange;
        }
    }
    EXPECT_GT(orange, 100);
}

TEST_F(Demo, ATapOnTheButtonCountsAClick) {
    Platform::Text* label = driver.FindText("Clicks: 0");
    ASSERT_NE(label, nullptr);
    // The first tap aims at the label and the second at the button itself. Both must count, so the
    // text may not swallow a tap meant for the button around it.
    driver.Tap(*label);
    driver.Tap(demo.Button());
    EXPECT_EQ(demo.Clicks(), 2);
    EXPECT_NE(driver.FindText("Clicks: 2"), nullptr);
    // A tap beside the button is no click.
    const Platform::Rect r = driver.ScreenRect(demo.Button());
    // Five pixels past the right edge but at mid-height, so only the horizontal position puts the
    // tap outside.
    driver.Tap(Platform::Vec2{r.x + r.width + 5, r.y + r.height * 0.5f});
    EXPECT_EQ(demo.Clicks(), 2);
}

TEST_F(Demo, TheBackKeyReachesTheDemo) {
    EXPECT_EQ(&DemoUi::Get(), &demo);
    driver.PressBack();
    EXPECT_EQ(demo.BackPresses(), 1);
    EXPECT_NE(driver.FindText("Back key: pressed 1 times"), nullptr);
}

TEST_F(Demo, NothingAnswersWhileTheAppIsAway) {
    // Taken before focus is lost, so that the second run below can be shown to add no frames at
    // all.
    const auto frames = driver.Scene().Loop().FrameCount();
    driver.LoseFocus();
    driver.Tap(demo.Button());
    driver.PressBack();
    driver.RunFor(1.0);
    EXPECT_EQ(driver.Scene().Loop().FrameCount(), frames);
    EXPECT_EQ(demo.Clicks(), 0);
    driver.RegainFocus();
    // Gives input that had been queued while away a frame in which to arrive; without it the zero
    // counts below could pass too early.
    driver.RunFrames(1);
    // What came while away is not replayed on return.
    EXPECT_EQ(demo.Clicks(), 0);
    EXPECT_EQ(demo.BackPresses(), 0);
    driver.Tap(demo.Button());
    EXPECT_EQ(demo.Clicks(), 1);
}

TEST_F(Demo, DraggingTheSliderMovesItsValue) {
    Platform::Slider& slider = demo.Slider();
    const Platform::Rect r = driver.ScreenRect(slider);
    const float y = r.y + r.height * 0.5f;
    driver.Drag({r.x + r.width * 0.5f, y}, {r.x + r.width * 0.9f, y});
    EXPECT_GT(slider.Value(), 80);
    // The label is expected to show the value cut to a whole number, not rounded: 89.7 reads as
    // 89.
    EXPECT_NE(driver.FindText("Slider: " + std::to_string(static_cast<int>(slider.Value()))),
              nullptr);
}

TEST_F(Demo, TheDropDownOpensAboveEverythingAndPicks) {
    driver.Tap(demo.GetDropdown());
    ASSERT_TRUE(demo.GetDropdown().IsExpanded());
    Platform::Text* torch = driver.FindText("Torch");
    ASSERT_NE(torch, nullptr);
    // Looks the entry up again by its node name under the overlay layer, which shows that the open
    // list hangs there and not inside the demo's own tree, where later siblings could cover it.
    EXPECT_NE(driver.Scene().OverlayLayer().FindDeep(torch->Name()), nullptr);
    driver.Tap(*torch);
    EXPECT_FALSE(demo.GetDropdown().IsExpanded());
    EXPECT_EQ(demo.GetDropdown().Value(), 2);
    EXPECT_NE(driver.FindText("Chosen: Torch"), nullptr);
}

TEST_F(Demo, TheListOfAThousandKeepsOnlyVisibleCellsAndScrolls) {
    Platform::RecyclingList& list = demo.List();
    EXPECT_EQ(list.NumberOfEntries(), 1000);
    EXPECT_NE(driver.FindText("Entry 1"), nullptr);
    const int shown = list.ActiveCellCount();
    EXPECT_GT(shown, 5);
    // 690 / 80 is about 8.6, so nine or ten rows laid back to back touch the view. The bounds
    // leave slack for spare cells yet fail if cells are made for all 1000 entries.
    EXPECT_LT(shown, 15);  // a 690-unit view of 80-unit rows
    const Platform::Rect r = driver.ScreenRect(list);
    // The drag goes up by 0.6 of the view's height, about 414 of its 690 units or five rows,
    // enough to bring the first visible index past 3.
    driver.Drag({r.x + r.width * 0.5f, r.y + r.height * 0.8f},
                {r.x + r.width * 0.5f, r.y + r.height * 0.2f});
    driver.RunFor(1.0);
    EXPECT_GT(list.FirstVisibleCellIndex(), 3);
    EXPECT_LT(list.ActiveCellCount(), 15);
    // Jumps to the far end and allows one frame for the cells to be filled again. Entry texts
    // count from 1, so the last of 1000 reads "Entry 1000".
    list.SetScrollPosition(list.ScrollSize());
    driver.RunFrames(1);
    EXPECT_NE(driver.FindText("Entry 1000"), nullptr);
}

TEST_F(Demo, TheWheelScrollsTheScrollView) {
    auto* view = driver.Find<Platform::ScrollView>("Main/Demo/ScrollFrame/ScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    // The normalized position is 1 at the top and falls towards the end, so a negative wheel step
    // has to lower it. Only the direction is checked, not the distance.
    driver.Scroll(*view, -3);
    driver.RunFor(0.5);
    EXPECT_LT(view->VerticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace App
