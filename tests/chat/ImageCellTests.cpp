/*
 * Checks how picture and animation cells size themselves and what they show. SetData looks up the
 * node, puts a sprite on the button, sizes the button with PictureBox and reports the height the
 * list should reserve. An animation cell does the same with the first frame of its clip, and
 * creates an animator when it is first played. Nodes are added to the tables by each test before
 * SetData is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CellTestScene.h"
#include "chat/cells/AnimationCell.h"
#include "chat/cells/ImageCell.h"

using namespace ChatCellTests;
using Corvane::UIExtension::ChatUIComponentExtension::AnimationCell;
using Corvane::UIExtension::ChatUIComponentExtension::ImageCell;
using Platform::Vec2;

namespace {

// PictureBox works from the sprite's area, so no image has to be loaded.
std::shared_ptr<Platform::Sprite> PictureOf(int width, int height) {
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->name = "picture";
    sprite->area = {0, 0, width, height};
    return sprite;
}

}  // namespace

TEST(ImageCell, ThePictureBoxKeepsTheProportionsWithinTheLimits) {
    ImageCell cell;
    cell.imageMaxWidth = 600;
    cell.imageMaxHeight = 500;
    struct Case {
        int width, height;
        Vec2 box;
    };
    // The longer side is set to its limit and the other follows in proportion: 400x200 becomes 600
    // wide and 600 * 200 / 400 = 300 high, 200x400 becomes 500 high and 250 wide. A square goes by
    // the height, since 600x600 would pass the limit of 500.
    for (const Case& c : {Case{400, 200, {600, 300}},  // wide: sized by imageMaxWidth
                          Case{200, 400, {250, 500}},  // tall: by imageMaxHeight
                          Case{300, 300, {500, 500}},  // square: by imageMaxHeight
                          Case{1000, 999, {600, 599.4f}}}) {
        const Vec2 box = cell.PictureBox(PictureOf(c.width, c.height).get());
        EXPECT_FLOAT_EQ(box.x, c.box.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.y, c.box.y) << c.width << "x" << c.height;
    }
    EXPECT_EQ(cell.PictureBox(nullptr), (Vec2{100, 100}));
}

TEST(ImageCell, APictureOfTheChapterFillsTheButtonAndTheHeight) {
    CellTestScene scene;
    CellTestScene::AddNode(10000500, Image, "harbour_dark");
    auto& cell = scene.Cell<ImageCell>("ImageCellOther");
    float height = 0;
    cell.SetData(10000500, height);
    ASSERT_NE(cell.button->Sprite(), nullptr);
    // The chapter folder follows from the node id: 10000500 belongs to chapter 1.
    EXPECT_EQ(cell.button->Sprite()->name, "Images/Chapter1/harbour_dark");
    const Vec2 box = cell.PictureBox(cell.button->Sprite().get());
    EXPECT_EQ(cell.button->Size(), box);
    EXPECT_FLOAT_EQ(box.x, cell.imageMaxWidth);  // the harbour is wider than high
    EXPECT_FLOAT_EQ(height, box.y + cell.contentPaddingHeight);
}

TEST(ImageCell, AMissingPictureLeavesA100By100Box) {
    CellTestScene scene;
    CellTestScene::AddNode(10000500, Image, "no_such_picture");
    CellTestScene::AddNode(20000500, Image, "harbour_dark");  // chapter 2 has no such picture
    auto& cell = scene.Cell<ImageCell>("ImageCellPlayer");
    // The name is unknown in the first case; in the second it exists, but under another chapter,
    // and must not be borrowed from there. The null sprite then gets the 100x100 box, so the entry
    // keeps a height in the list.
    for (int num : {10000500, 20000500}) {
        float height = 0;
        cell.SetData(num, height);
        EXPECT_EQ(cell.button->Sprite(), nullptr);
        EXPECT_EQ(cell.button->Size(), (Vec2{100, 100}));
        EXPECT_FLOAT_EQ(height, 100 + cell.contentPaddingHeight);
    }
}

TEST(AnimationCell, TheListShowsTheClipsFirstFrameAsAStill) {
    CellTestScene scene;
    CellTestScene::AddNode(10001000, Image, "fog_rolls_in");
    auto& cell = scene.Cell<AnimationCell>("AnimationCell");
    float height = 0;
    cell.SetData(10001000, height);
    ASSERT_NE(cell.button->Sprite(), nullptr);
    EXPECT_EQ(cell.button->Sprite()->name, "Images/Animations/fog_rolls_in/fog_rolls_in_000");
    EXPECT_EQ(cell.button->Size(), cell.PictureBox(cell.button->Sprite().get()));
}

TEST(AnimationCell, PlaysItsClipInPlaceAndLetsItGoWhenHidden) {
    CellTestScene scene;
    CellTestScene::AddNode(10001000, Image, "fog_rolls_in");
    auto& cell = scene.Cell<AnimationCell>("AnimationCell");
    // The argument plays no part: the clip's name comes from the node given to SetData. Without a
    // node the call returns before an animator is made.
    cell.PlayAnimation("ignored");
    EXPECT_EQ(cell.animator, nullptr) << "a cell that shows no node plays nothing";

    float height = 0;
    cell.SetData(10001000, height);
    cell.PlayAnimation("ignored");
    ASSERT_NE(cell.animator, nullptr);
    EXPECT_TRUE(cell.animatorInitialized);
    scene.driver.RunFrames(3);
    ASSERT_NE(cell.animator->CurrentClip(), nullptr);
    EXPECT_TRUE(cell.animator->IsPlaying());
    // Half a second is enough to leave frame 000, so the button is seen to follow the animator and
    // not to keep the still.
    scene.driver.RunFor(0.5);
    EXPECT_EQ(cell.button->Sprite(), cell.animator->CurrentSprite());
    EXPECT_NE(cell.button->Sprite()->name, "Images/Animations/fog_rolls_in/fog_rolls_in_000");

    // A weak pointer, so that the test does not keep the clip alive itself. It expires once the
    // last owner lets go, which shows that hiding the cell frees the frames and does not just stop
    // them.
    std::weak_ptr<const Platform::AnimationClip> clip = cell.animator->CurrentClip();
    cell.SetActive(false);
    cell.OnVisibilityChanged();
    EXPECT_EQ(cell.animator->CurrentClip(), nullptr);
    EXPECT_TRUE(clip.expired()) << "the hidden cell's clip is released";
}

TEST(AnimationCell, ATapPlaysTheClipWhereTheLayoutSaysSo) {
    CellTestScene scene;
    CellTestScene::AddNode(10001000, Image, "fog_rolls_in");
    auto& cell = scene.Cell<AnimationCell>("AnimationCell");
    ASSERT_TRUE(cell.playOnTap);
    float height = 0;
    cell.SetData(10001000, height);
    scene.root->ResolveLayout();
    scene.driver.Tap(*cell.button);
    scene.driver.RunFrames(3);
    ASSERT_NE(cell.animator, nullptr);
    EXPECT_TRUE(cell.animator->IsPlaying());

    // A copy the list makes answers its own taps, with a player of its own.
    auto& copy = static_cast<AnimationCell&>(*scene.root->AddChild(cell.Clone()));
    copy.SetData(10001000, height);
    // The original already has an animator at this point. A clone that shared it would play its
    // clip on the wrong cell, so the copy starts with none and makes its own when tapped.
    EXPECT_EQ(copy.animator, nullptr);
    scene.root->ResolveLayout();
    scene.driver.Tap(*copy.button);
    scene.driver.RunFrames(3);
    ASSERT_NE(copy.animator, nullptr);
    EXPECT_NE(copy.animator.get(), cell.animator.get());
}
