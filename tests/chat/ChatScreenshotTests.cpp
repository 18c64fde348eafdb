// The chat as a player sees it, drawn headless at 1080 x 1920 and saved for a person to look
// at: a name cell, bubbles on both sides in Latin and Korean, a system message, a picture and
// a choice whose answers pulse.
#include <gtest/gtest.h>

#include "chat/cells/SelectCell.h"
#include "chat/popovers/PopoverUIComponent.h"
#include "support/ChatHarness.h"

namespace {

TEST(ChatScreenshot, AConversationWithEveryKindOfCellIsDrawnAndSaved) {
    Platform::Testing::ChatHarness harness;
    harness.Start(10020000);
    ASSERT_TRUE(harness.RunUntilIdle(30));
    // Half a pulse into the answers' colour tween.
    harness.driver.RunFor(0.5);
    EXPECT_TRUE(harness.storyErrors.empty());

    const std::vector<std::string> shown = harness.driver.ShownTexts();
    for (const char* text :
         {"Minji has joined the chat.", "Mira", "민지", "I'm here. What do you mean?",
          "지금 갈게요. 기다려요!", "Go down to the harbour", "Stay inside and wait"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    }
    // The answers are on their way between the pulse's colour and their normal one.
    auto& list = *harness.chat.scrollComponent;
    auto* choice = dynamic_cast<Corvane::UIExtension::ChatUIComponentExtension::SelectCell*>(
        list.CellAt(static_cast<int>(harness.chat.data.size()) - 1));
    ASSERT_TRUE(choice);
    for (auto* button : choice->buttons) {
        const float red = button->TargetGraphic()->Color().r;
        EXPECT_GT(red, 0.5f);
        EXPECT_LT(red, button->colorOnNormal.r);
    }
    const std::string path = std::string(LF_BINARY_DIR) + "/chat-screenshot.png";
    ASSERT_TRUE(harness.driver.SaveFrame(path)) << path;

    // Something is drawn where each bubble is: the player's on the right, the others' on the left.
    for (const char* text : {"I'm here. What do you mean?", "등불이 모두 꺼졌어요."}) {
        const Platform::Rect r = harness.driver.VisibleScreenRect(harness.driver.RequireText(text));
        const Platform::PixelRect area{static_cast<int>(r.x), static_cast<int>(r.y),
                                       static_cast<int>(r.width), static_cast<int>(r.height)};
        EXPECT_GT(
            Platform::Testing::CountPixelsUnlike(harness.driver.Pixels(), area, {0, 0, 0, 255}),
            area.width * area.height / 50)
            << text;
    }
    const Platform::Rect player =
        harness.driver.VisibleScreenRect(harness.driver.RequireText("I'm here. What do you mean?"));
    const Platform::Rect other =
        harness.driver.VisibleScreenRect(harness.driver.RequireText("Mira"));
    EXPECT_GT(player.x + player.width, 540);
    EXPECT_LT(other.x, 540);
}

}  // namespace
