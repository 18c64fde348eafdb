// The scene driver's view of the screen: texts as shown, the front-most match, what a player
// can see, the shown texts in reading order and taps on a text.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/SceneDriver.h"

namespace {

using Platform::Node;
using Platform::Text;

// A text of 400 x 80 at a point of its parent (anchored at the parent's centre).
Text* AddText(Node& parent, const std::string& text, Platform::Vec2 at = {0, 0}) {
    auto* t = parent.Add<Text>("Text", text);
    t->SetSizeDelta({400, 80});
    t->SetAnchoredPosition(at);
    return t;
}

// Each test gets a new fixture and so its own scene. The popup layer is drawn after the main one,
// which is what makes a popup's text front-most.
class SceneDriverView : public ::testing::Test {
protected:
    Node& Main() { return driver.Scene().MainLayer(); }
    Node& Popups() { return driver.Scene().PopupLayer(); }
    Platform::Testing::SceneDriver driver;
};

TEST_F(SceneDriverView, TextsMatchAsShownWithoutTheirMarkup) {
    Text* marked = AddText(Main(), "<size=50>Hello</size> <color=red>there</color>");
    EXPECT_EQ(Platform::Testing::SceneDriver::ShownText(*marked), "Hello there");
    EXPECT_EQ(driver.FindText("Hello there"), marked);
    // Only part of the shown text, so the exact pass finds nothing and the second pass finds it.
    EXPECT_EQ(driver.FindText("there"), marked);
    // Without markup the tags are what the player reads.
    marked->SetStyle([&] {
        auto style = marked->Style();
        style.richText = false;
        return style;
    }());
    // The raw string has a closing and an opening tag between the two words, so this no longer
    // matches even in part.
    EXPECT_EQ(driver.FindText("Hello there"), nullptr);
    EXPECT_EQ(driver.FindText("<size=50>Hello</size>"), marked);
}

TEST_F(SceneDriverView, TheFrontMostMatchWinsAndAnExactOneBeforeAPartOne) {
    Text* screen = AddText(Main(), "OK");
    Text* popup = AddText(Popups(), "OK");
    EXPECT_EQ(driver.FindText("OK"), popup);
    popup->SetActive(false);
    EXPECT_EQ(driver.FindText("OK"), screen);
    // The longer text lies in front and contains "OK", yet the exact match behind it is found
    // first; "go on" has no exact match and falls to the part pass.
    Text* longer = AddText(Popups(), "OK, go on");
    EXPECT_EQ(driver.FindText("OK"), screen);
    EXPECT_EQ(driver.FindText("go on"), longer);
}

TEST_F(SceneDriverView, AVisibleTextIsOnScreenUnclippedOpaqueAndUncovered) {
    Text* plain = AddText(Main(), "plain");
    EXPECT_TRUE(driver.IsVisible(*plain));

    // 2000 units from the centre is well past the edge, half the canvas height being 960.
    Text* offScreen = AddText(Main(), "off screen", {0, 2000});
    EXPECT_FALSE(driver.IsVisible(*offScreen));

    auto* scroll = Main().Add<Platform::ScrollView>("Scroll");
    scroll->SetSizeDelta({600, 300});
    Text* inside = AddText(*scroll->Content(), "in the view");
    inside->AnchorAt({0.5f, 1});
    inside->SetAnchoredPosition({0, -40});
    Text* clipped = AddText(*scroll->Content(), "scrolled away");
    clipped->AnchorAt({0.5f, 1});
    // The view is 300 high: 40 below the content's top falls inside it, 900 below does not.
    clipped->SetAnchoredPosition({0, -900});
    EXPECT_TRUE(driver.IsVisible(*inside));
    EXPECT_FALSE(driver.IsVisible(*clipped));

    Text* clear = AddText(Main(), "clear", {0, -300});
    clear->SetAlpha(0);
    EXPECT_FALSE(driver.IsVisible(*clear));
    // Here the text's own alpha is left alone, and its parent's group alpha of 0 makes the product
    // 0.
    auto* faded = Main().Add<Node>("Faded");
    faded->SetGroupAlpha(0);
    EXPECT_FALSE(driver.IsVisible(*AddText(*faded, "faded")));

    auto* backdrop = Popups().Add<Platform::Image>("Backdrop");
    backdrop->FillParent();
    backdrop->SetBlocksInput(true);
    EXPECT_FALSE(driver.IsVisible(*plain));
    // A child of the backdrop is drawn after it, so the backdrop does not cover it although it
    // lies over the same area.
    Text* onPopup = AddText(*backdrop, "on the popup");
    EXPECT_TRUE(driver.IsVisible(*onPopup));
    backdrop->SetActive(false);
    EXPECT_TRUE(driver.IsVisible(*plain));
}

TEST_F(SceneDriverView, ShownTextsReadFromTheTopDown) {
    AddText(Main(), "bottom", {0, -500});
    AddText(Main(), "top", {0, 500});
    AddText(Main(), "right", {300, 0});
    // Added after "right" but expected before it, which shows that the order comes from position
    // and not from creation.
    AddText(Main(), "left", {-300, 0});
    AddText(Main(), "gone", {0, 3000});
    EXPECT_EQ(driver.ShownTexts(), (std::vector<std::string>{"top", "left", "right", "bottom"}));
}

TEST_F(SceneDriverView, TapTextTapsTheFrontMostVisibleMatch) {
    int screenClicks = 0;
    int popupClicks = 0;
    auto* screenButton = Main().Add<Platform::PushButton>("ScreenButton");
    screenButton->SetSizeDelta({400, 120});
    screenButton->onClick.AddListener([&] { ++screenClicks; });
    AddText(*screenButton, "OK");
    auto* popupButton = Popups().Add<Platform::PushButton>("PopupButton");
    popupButton->SetSizeDelta({400, 120});
    // 600 lower, clear of the other button, so a click on the wrong one would come from the choice
    // of text and not from overlap.
    popupButton->SetAnchoredPosition({0, -600});
    popupButton->onClick.AddListener([&] { ++popupClicks; });
    AddText(*popupButton, "OK");
    driver.TapText("OK");
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(screenClicks, 0);

    try {
        driver.RequireText("Cancel");
        FAIL() << "no error";
    } catch (const Platform::LookupError& e) {
        // The quoted "OK" can come only from the list of shown texts, since the search was for
        // "Cancel".
        EXPECT_NE(std::string(e.what()).find("\"OK\""), std::string::npos) << e.what();
    }
}

}  // namespace
