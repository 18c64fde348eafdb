/*
 * Checks how a picture is fitted into the pop-over, what a missing picture leaves behind, and how
 * closing treats the chat list underneath. The fixture puts two extra sprites into the chapter's
 * atlas and adds four nodes that name pictures; the cases then open the pop-over by node number.
 * The second argument of Activate decides whether the later Inactivate sends the list to its end
 * or leaves it where it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PopoverTestScene.h"

using namespace ChatCellTests;
using Platform::Vec2;

namespace {

class ImagePopoverTest : public ::testing::Test {
protected:
    ImagePopoverTest() {
        // Pictures of the sizes the cases need, kept by the chapter's atlas as if painted.
        auto atlas = Platform::Resources::LoadAtlas("Images/Chapter1");
        // One picture is twice as wide as high and the other twice as high as wide, so that width
        // limits the first and height the second.
        for (auto [name, w, h] : {std::tuple{"wide", 1000, 500}, std::tuple{"tall", 500, 1000}}) {
            auto sprite = std::make_shared<Platform::Sprite>();
            sprite->name = name;
            sprite->area = {0, 0, w, h};
            atlas->Adopt(name, sprite);
        }
        _atlas = atlas;
        CellTestScene::AddNode(10001500, 9, "wide", 1);
        CellTestScene::AddNode(10001510, 9, "tall", 1);
        CellTestScene::AddNode(10001520, 9, "no_such_picture", 1);
        CellTestScene::AddNode(10001530, 9, "jun_pier", 1);
        image.SetSize({800, 1200});
    }
    PopoverTestScene scene;
    // Has to stay below scene: members are initialised in declaration order, and this reads a
    // pointer that the scene's constructor fills.
    Corvane::UI::ImagePopoverUIComponent& image = *scene.image;

private:
    Platform::AtlasPtr _atlas;  // holds the adopted pictures
};

}  // namespace

TEST_F(ImagePopoverTest, APictureIsAsLargeAsThePopoverAllowsWithItsProportions) {
    EXPECT_FALSE(image.IsOpen());
    EXPECT_TRUE(image.contentImage->PreserveAspect());
    image.Activate(10001500, true);
    EXPECT_TRUE(image.IsOpen());
    // The width limits: 1000 x 500 scaled by 800 / 1000 = 0.8.
    EXPECT_EQ(image.contentImage->Size(), (Vec2{800, 400}));
    image.Activate(10001510, true);
    // The height limits: 500 x 1000 scaled by 1200 / 1000 = 1.2. Filling the width would make it
    // 1600 high.
    EXPECT_EQ(image.contentImage->Size(), (Vec2{600, 1200}));
}

TEST_F(ImagePopoverTest, APaintedPictureOfTheChapterIsShown) {
    image.Activate(10001530, false);
    ASSERT_NE(image.contentImage->Sprite(), nullptr);
    EXPECT_EQ(image.contentImage->Sprite()->name, "Images/Chapter1/jun_pier");
    // 600 x 800 in 800 x 1200: as wide as the pop-over, and not too high for it.
    EXPECT_FLOAT_EQ(image.contentImage->Width(), 800);
    EXPECT_FLOAT_EQ(image.contentImage->Height(), 800.0f * 800 / 600);
}

TEST_F(ImagePopoverTest, AMissingPictureShowsNoneAndKeepsThePreviousSize) {
    image.Activate(10001500, true);
    // Opened second on purpose, so that there is a size of 800 x 400 to keep.
    image.Activate(10001520, true);
    EXPECT_EQ(image.contentImage->Sprite(), nullptr);
    EXPECT_EQ(image.contentImage->Size(), (Vec2{800, 400}));
    EXPECT_TRUE(image.IsOpen());
}

TEST_F(ImagePopoverTest, ClosingFollowsTheSnapFlagOfItsOpening) {
    scene.AppendUnmeasuredMessages(30);
    scene.list->SetScrollPosition(0);
    image.Activate(10001500, false);  // the reader was scrolled up
    image.Inactivate();
    EXPECT_FALSE(image.IsOpen());
    EXPECT_TRUE(scene.AllMeasured());
    EXPECT_FLOAT_EQ(scene.list->ScrollPosition(), 0) << "the reader's place is kept";

    // These reuse the node numbers of the first batch, but the new entries start unmeasured, so
    // AllMeasured again depends on the closing.
    scene.AppendUnmeasuredMessages(31);
    image.Activate(10001500, true);  // the list was following the newest entry
    image.Inactivate();
    EXPECT_TRUE(scene.AllMeasured());
    EXPECT_TRUE(scene.AtTheEnd());

    image.Inactivate();  // closed already: nothing
    EXPECT_FALSE(image.IsOpen());
}

// Drawn over a chat for a person to look at (chat-popover-image.png beside the tests).
TEST_F(ImagePopoverTest, IsDrawnOverTheDimmedChat) {
    scene.AppendUnmeasuredMessages(8);
    scene.chat->ResizeScrollRect(true);
    // 600 x 800 scaled by 1.6 is 960 x 1280, which still fits below 1400, so the width decides.
    image.SetSize({960, 1400});
    image.Activate(10001530, true);
    const std::string path = std::string(LF_BINARY_DIR) + "/tests/chat-popover-image.png";
    ASSERT_TRUE(scene.driver.SaveFrame(path)) << path;
    const Platform::Rect r = scene.driver.ScreenRect(*image.contentImage);
    EXPECT_FLOAT_EQ(r.width, 960);
    const Platform::PixelRect picture{static_cast<int>(r.x), static_cast<int>(r.y),
                                      static_cast<int>(r.width), static_cast<int>(r.height)};
    const Platform::Pixel dim = scene.driver.ReadPixel(20, 20);
    EXPECT_LT(dim.r + dim.g + dim.b, 3 * 40) << "the chat behind is dimmed";
    // Counts pixels in the picture's rectangle that differ from the dimmed corner; a picture that
    // was sized but not painted would leave too few.
    EXPECT_GT(Platform::Testing::CountPixelsUnlike(scene.driver.Pixels(), picture, dim), 100000);
}
