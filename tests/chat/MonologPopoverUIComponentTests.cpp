/*
 * Follows the monologue pop-over from its hidden set-up to its closing: the portrait and words it
 * takes from a node, the sizes it gives text and panel, its pulse, and its effect on the list. The
 * cases open it with Activate and a node number, read the result from its child nodes, and let the
 * scene's driver run where time has to pass. Messages appended underneath stay unmeasured while it
 * is open and are laid out by Inactivate.
 */
#include <gtest/gtest.h>

#include "PopoverTestScene.h"

using namespace ChatCellTests;

namespace {

class MonologPopoverTest : public ::testing::Test {
protected:
    MonologPopoverTest() {
        // The nodes below pick their portrait by these numbers: 10000700 uses 3, the player, and
        // 10000710 uses 1, mira. The case with two monologues needs them to differ.
        CellTestScene::AddThumbnail(3, "player");
        CellTestScene::AddThumbnail(1, "mira");
        CellTestScene::AddNode(10000700, Monolog, "Forty lanterns.;Not one flickered first.", 0, 3,
                               100);
        CellTestScene::AddNode(10000710, Monolog, "The keeper would know.", 1, 1, 101);
    }
    PopoverTestScene scene;
    Corvane::UI::MonologPopoverUIComponent& monolog = *scene.monolog;
};

}  // namespace

TEST_F(MonologPopoverTest, SetUpHiddenInFrontOfItsSiblingsWithTheLanguagesFont) {
    EXPECT_FALSE(monolog.IsOpen());
    // The scene loads this pop-over before the image and animation ones, so the last index has to
    // come from the set-up and not from the load order.
    EXPECT_EQ(monolog.SiblingIndex(), monolog.Parent()->ChildCount() - 1);
    EXPECT_EQ(monolog.text->Style().font, Corvane::Utility::CommonData::defaultFont);
}

TEST_F(MonologPopoverTest, OpensWithThePortraitAndThePreparedWords) {
    monolog.Activate(10000700);
    EXPECT_TRUE(monolog.IsOpen());
    EXPECT_EQ(monolog.text->String(), "Forty lanterns.\nNot one flickered first.");
    ASSERT_NE(monolog.thumbnailImage->Sprite(), nullptr);
    EXPECT_EQ(monolog.thumbnailImage->Sprite()->name, "Images/Thumbnails/player");
}

TEST_F(MonologPopoverTest, AShortMonologueKeepsTheDefaultTextHeightAndA1000HighPanel) {
    // Sizes are set by hand before Activate so that the expected numbers can be worked out here.
    monolog.defaultTextRectSize = {700, 400};
    monolog.contentSpace = 100;
    monolog.contentPadding = {100, 100};
    monolog.resizeElementsOnActive = true;
    monolog.Activate(10000710);
    // The default height is a lower limit: a single short line still gets 400. The width has no
    // such limit and shrinks to the words.
    EXPECT_FLOAT_EQ(monolog.text->Height(), 400);
    EXPECT_FLOAT_EQ(monolog.text->Width(), monolog.text->PreferredWidth());
    EXPECT_LT(monolog.text->Width(), 700);
    // The height is 2 * 400 + 100 + 100 = 1000. The width equals the default 700 plus a padding of
    // 100, even though the text itself is narrower.
    EXPECT_EQ(monolog.backgroundImageRectTransform->Size(), (Platform::Vec2{800, 1000}));
}

TEST_F(MonologPopoverTest, ALongMonologueGrowsItsTextAndPanel) {
    CellTestScene::AddNode(10000720, Monolog,
                           "Forty lanterns along the quay, and not one of them flickered first. "
                           "They went out together, like a held breath, and the water took the "
                           "dark without a sound. Somewhere above the harbour the lamp room "
                           "stayed black. The keeper never lets it go black. Never, in all the "
                           "years I have watched it from this window.;I should go down.",
                           0, 3, 100);
    // Only the resizing is switched on here; the sizes stay those of the prefab, which therefore
    // has to carry the same 700, 400 and 100s that the short case sets by hand.
    monolog.resizeElementsOnActive = true;
    monolog.Activate(10000720);
    const float height = monolog.text->Height();
    EXPECT_GT(height, 400);
    EXPECT_FLOAT_EQ(monolog.text->Width(), 700);
    // The panel grows by twice what the text grows: a text 520 high would give 2 * 520 + 200 =
    // 1240.
    EXPECT_FLOAT_EQ(monolog.backgroundImageRectTransform->Height(), 2 * height + 100 + 100);
}

TEST_F(MonologPopoverTest, TwoMonologuesInARowRelayTheListOutOnceWhenClosed) {
    scene.AppendUnmeasuredMessages(30);
    // Starts at the top, so that standing at the end after closing can only be the result of a
    // scroll.
    scene.list->SetScrollPosition(0);
    monolog.Activate(10000700);
    monolog.Activate(10000710);  // refills the open pop-over
    EXPECT_TRUE(monolog.IsOpen());
    EXPECT_EQ(monolog.text->String(), "The keeper would know.");
    EXPECT_EQ(monolog.thumbnailImage->Sprite()->name, "Images/Thumbnails/mira");
    EXPECT_FALSE(scene.AllMeasured()) << "nothing is laid out while it covers the list";

    monolog.Inactivate();
    EXPECT_FALSE(monolog.IsOpen());
    EXPECT_TRUE(scene.AllMeasured());
    EXPECT_TRUE(scene.AtTheEnd()) << "a monologue always sends the list to its end";
}

TEST_F(MonologPopoverTest, ClosingAClosedPopoverDoesNothing) {
    scene.AppendUnmeasuredMessages(3);
    monolog.Inactivate();
    // The entries being still unmeasured is the evidence: a closing that did its work would have
    // laid them out.
    EXPECT_FALSE(scene.AllMeasured());
    EXPECT_FALSE(monolog.IsOpen());
}

TEST_F(MonologPopoverTest, ThePulseBreathesPanelFirstThenThePortraitUntilClosed) {
    // Both settings go in before Activate, because the pulse is expected to be running as soon as
    // it returns.
    monolog.animateOnActive = true;
    monolog.animationScaleFactor = 1.05f;
    monolog.Activate(10000700);
    EXPECT_TRUE(monolog.IsPulsing());
    Platform::Node& panel = *monolog.backgroundImageRectTransform;
    Platform::Node& portrait = *monolog.thumbnailImage;

    scene.driver.RunFor(0.25);
    EXPECT_GT(panel.LocalScale().x, 1.01f);
    EXPECT_NEAR(portrait.LocalScale().x, 1.0f, 0.001f)
        << "the portrait starts a quarter second late";
    // 0.52 s in all: the panel has reached its full 1.05, while the portrait, a quarter second
    // behind, only has to have started.
    scene.driver.RunFor(0.27);
    EXPECT_NEAR(panel.LocalScale().x, 1.05f, 0.002f);
    EXPECT_GT(portrait.LocalScale().x, 1.0f);
    scene.driver.RunFor(0.73);  // 1.25 s: the panel is back, the portrait halfway back
    EXPECT_NEAR(panel.LocalScale().x, 1.0f, 0.002f);
    EXPECT_GT(portrait.LocalScale().x, 1.01f);
    scene.driver.RunFor(0.5);  // the second breath has begun
    EXPECT_GT(panel.LocalScale().x, 1.01f);

    monolog.Inactivate();
    EXPECT_FALSE(monolog.IsPulsing());
    // Read after closing and compared exactly, so a tween still running during the next 0.3 s
    // would show. The scale stays where the pulse stopped; a return to 1 is not asked for.
    const float left = panel.LocalScale().x;
    scene.driver.RunFor(0.3);
    EXPECT_EQ(panel.LocalScale().x, left);
}

// Drawn over a chat for a person to look at (chat-popover-monolog.png beside the tests): the
// portrait above the words on the speech panel, the chat dimmed behind.
TEST_F(MonologPopoverTest, IsDrawnOverTheDimmedChat) {
    scene.AppendUnmeasuredMessages(8);
    scene.chat->ResizeScrollRect(true);
    monolog.Activate(10000700);
    const std::string path = std::string(LF_BINARY_DIR) + "/tests/chat-popover-monolog.png";
    ASSERT_TRUE(scene.driver.SaveFrame(path)) << path;

    // Cuts a node's screen rectangle down to whole pixels, as the pixel helpers need it.
    auto rect = [&](const Platform::Node& node) {
        const Platform::Rect r = scene.driver.ScreenRect(node);
        return Platform::PixelRect{static_cast<int>(r.x), static_cast<int>(r.y),
                                   static_cast<int>(r.width), static_cast<int>(r.height)};
    };
    const Platform::PixelRect panel = rect(*monolog.backgroundImageRectTransform);
    // A spot 40 pixels inside the left edge at half height serves as the panel's plain colour. It
    // is checked first, since both counts below compare against it.
    const Platform::Pixel fill = scene.driver.ReadPixel(panel.x + 40, panel.y + panel.height / 2);
    EXPECT_NEAR(fill.r, 0x26, 6);
    EXPECT_NEAR(fill.g, 0x2F, 6);
    EXPECT_NEAR(fill.b, 0x4A, 6);
    // Pixels in the text's rectangle that differ from the panel are the drawn letters.
    EXPECT_GT(
        Platform::Testing::CountPixelsUnlike(scene.driver.Pixels(), rect(*monolog.text), fill),
        500);
    const Platform::PixelRect portrait = rect(*monolog.thumbnailImage);
    EXPECT_GT(Platform::Testing::CountPixelsUnlike(scene.driver.Pixels(), portrait, fill), 5000);
}
