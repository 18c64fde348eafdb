#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/ui/Image.h"
#include "presentation/PopupMessageUtility.h"
#include "presentation/PresentationDemo.h"
#include "presentation/PresentationServices.h"

using Corvane::Utility::PresentationDemo;
using Platform::Testing::CountPixelsUnlike;

namespace {

Platform::PixelRect ScreenArea(Platform::Testing::SceneDriver& driver, const Platform::Node& node) {
    const Platform::Rect r = driver.ScreenRect(node);
    return {static_cast<int>(r.x) + 4, static_cast<int>(r.y) + 4, static_cast<int>(r.width) - 8,
            static_cast<int>(r.height) - 8};
}

// Renders the demo as it settles: the fade has covered the screen, the popup stands above
// it and the toast hangs from the top. The PNGs are for a person to look at.
TEST(PresentationDemo, APopupAndAToastShowAboveTheFade) {
    Platform::Testing::UiTestScene ui;
    Platform::LayoutValues::Load();
    PresentationDemo::Build(ui.Scene(), ui.tweens);

    ui.driver.RunFor(0.25);
    const std::string midway = std::string(LF_BINARY_DIR) + "/ui-presentation-demo-midway.png";
    ASSERT_TRUE(ui.driver.SaveFrame(midway)) << midway;

    ui.driver.RunFor(PresentationDemo::SettledAfter);
    const std::string settled = std::string(LF_BINARY_DIR) + "/ui-presentation-demo.png";
    ASSERT_TRUE(ui.driver.SaveFrame(settled)) << settled;

    Platform::Node& spawned = *Corvane::Utility::PopupMessageUtility::Get().spawnTransform;
    ASSERT_EQ(spawned.ChildCount(), 1u);
    auto* popup = dynamic_cast<Corvane::Utility::PopupMessage*>(spawned.Child(0));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(ui.driver.FindText("Cancel"), nullptr);
    // With the assets built, the card and the buttons are the starter pictures.
    auto* card = dynamic_cast<Platform::Image*>(popup->backgroundImageRect);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->Sprite(), nullptr);
    EXPECT_NE(popup->buttons[0]->Sprite(), nullptr);
    const auto& frame = ui.driver.Pixels();
    const Platform::Pixel black{0, 0, 0, 255};
    // The covered screen is black to the corners, under the popup's dimmer too.
    EXPECT_EQ(CountPixelsUnlike(frame, {0, 1700, 120, 200}, black, 6), 0);
    // The popup's card, its buttons and the toast are drawn over it.
    EXPECT_GT(CountPixelsUnlike(frame, ScreenArea(ui.driver, *popup->backgroundImageRect), black),
              100000);
    for (auto* button : popup->buttons) {
        EXPECT_GT(CountPixelsUnlike(frame, ScreenArea(ui.driver, *button), black), 10000);
    }
    Platform::Node* toast = ui.Scene().PopupLayer().Find("NotificationPanel");
    ASSERT_NE(toast, nullptr);
    EXPECT_GT(CountPixelsUnlike(frame, ScreenArea(ui.driver, *toast), black), 50000);
    // The toast reads above the popup's dimmer: its line is drawn in full white.
    EXPECT_GT(toast->SiblingIndex(), spawned.SiblingIndex());
}

}  // namespace

namespace {

TEST(PresentationServices, InstallingTwiceKeepsTheServicesTheSceneHas) {
    Platform::Testing::UiTestScene ui;
    auto first = Corvane::Utility::PresentationServices::Install(ui.Scene(), ui.tweens);
    auto second = Corvane::Utility::PresentationServices::Install(ui.Scene(), ui.tweens);
    EXPECT_EQ(&first.transition, &second.transition);
    EXPECT_EQ(&first.popups, &second.popups);
    EXPECT_EQ(&first.notifications, &second.notifications);
    EXPECT_EQ(ui.Scene().TransitionLayer().ChildCount(), 1u);
    EXPECT_EQ(ui.Scene().PopupLayer().ChildCount(), 2u);  // the popups' node and the toast
    EXPECT_EQ(&Corvane::Utility::TransitionComponent::Get(), &first.transition);
    EXPECT_EQ(&Corvane::Utility::NotificationUtility::Get(), &first.notifications);
    EXPECT_EQ(&Corvane::Utility::PopupMessageUtility::Get(), &first.popups);
}

}  // namespace
