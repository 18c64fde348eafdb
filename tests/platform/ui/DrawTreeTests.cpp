/*
 * Each test builds a small node tree on its own stage, runs DrawTree over it with a recording
 * painter, and checks the order, colour, rectangle, angle or kind of the calls that come out. The
 * tree has to be complete before DrawTree runs, because the painter knows only what that one walk
 * told it. Nodes are placed with y up, while recorded rectangles are in screen space, with y down
 * from the canvas's top-left corner.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"

namespace {

using Platform::Color;
using Platform::Image;
using Platform::Testing::PaintCall;

// The image keeps its default anchors, so a test that checks position has to anchor it afterwards.
Image* AddImage(Platform::Node& parent, const char* name, Color color,
                Platform::Vec2 size = {100, 50}) {
    auto* image = parent.Add<Image>(name);
    image->SetColor(color);
    image->SetSizeDelta(size);
    return image;
}

// With the calls reduced to their kinds, one comparison covers both the number of calls and the
// nesting of clips around draws.
std::vector<std::string> Kinds(const std::vector<PaintCall>& calls) {
    std::vector<std::string> kinds;
    for (const auto& c : calls) kinds.push_back(c.kind);
    return kinds;
}

TEST(DrawTree, DrawsParentsBeforeChildrenAndLaterSiblingsAbove) {
    Platform::Testing::Stage s;
    Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{.5f, .5f, .5f, 1};
    Image* parent = AddImage(s.canvas.MainLayer(), "Parent", red);
    AddImage(*parent, "Child", green);
    AddImage(s.canvas.MainLayer(), "Sibling", blue);
    AddImage(s.canvas.PopupLayer(), "Popup", grey);
    // Five images are added but four calls are expected: an inactive node must not reach the
    // painter.
    AddImage(s.canvas.MainLayer(), "Hidden", red)->SetActive(false);

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    // An assert rather than an expect, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(painter.calls.size(), 4u);
    EXPECT_EQ(painter.calls[0].color, red);
    EXPECT_EQ(painter.calls[1].color, green);
    EXPECT_EQ(painter.calls[2].color, blue);
    EXPECT_EQ(painter.calls[3].color, grey);  // the popup layer is above the screens
}

TEST(DrawTree, ScreenSpaceIsFlippedSoTreeUpIsScreenUp) {
    Platform::Testing::Stage s;
    Image* corner = AddImage(s.canvas.MainLayer(), "Corner", Color::White(), {100, 50});
    corner->AnchorAt({0, 1});  // the canvas's upper-left corner
    Image* turned = AddImage(s.canvas.MainLayer(), "Turned", Color::White(), {100, 50});
    turned->AnchorAt({0, 0});
    turned->SetRotation(90);

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    const Platform::Rect& top = painter.calls[0].rect;
    // The rectangle starts at exactly 0, 0, so AnchorAt has to bring the image's own corner to the
    // anchor point. An image centred there would start at -50, -25.
    EXPECT_FLOAT_EQ(top.x, 0);
    EXPECT_FLOAT_EQ(top.y, 0);
    EXPECT_FLOAT_EQ(top.width, 100);
    EXPECT_FLOAT_EQ(top.height, 50);
    // Counter-clockwise in the tree is counter-clockwise on screen: SDL's angle is clockwise.
    EXPECT_NEAR(painter.calls[1].angle, -90, 1e-3);
}

TEST(DrawTree, FadingParentsMultiplyAlphaAndAFullyFadedSubtreeIsSkipped) {
    Platform::Testing::Stage s;
    Platform::Node* panel = s.canvas.MainLayer().Add<Platform::Node>("Panel");
    panel->SetGroupAlpha(0.5f);
    AddImage(*panel, "Half", {1, 1, 1, 0.5f});
    Platform::Node* gone = s.canvas.MainLayer().Add<Platform::Node>("Gone");
    // The child below is opaque white, so only the parent's zero can keep it from being drawn.
    gone->SetGroupAlpha(0);
    AddImage(*gone, "Invisible", Color::White());

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    // The panel's 0.5 times the image's own 0.5.
    EXPECT_FLOAT_EQ(painter.calls[0].color.a, 0.25f);
}

TEST(DrawTree, AViewportClipsItsChildrenInScreenSpace) {
    Platform::Testing::Stage s;
    auto* view = s.canvas.MainLayer().Add<Platform::ScrollView>();
    view->SetSizeDelta({1080, 1000});
    view->Content()->SetHeight(2000);
    AddImage(*view->Content(), "Row", Color::White());
    AddImage(s.canvas.MainLayer(), "After", Color::White());

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    // The row's fill lies between push and pop, and the sibling's fill comes after the pop, so the
    // clip must not leak to later nodes.
    EXPECT_EQ(Kinds(painter.calls), (std::vector<std::string>{"push", "fill", "pop", "fill"}));
    const Platform::Rect& clip = painter.calls[0].rect;
    // The view is 1000 high and centred on a 1920 high canvas: (1920 - 1000) / 2 = 460.
    EXPECT_FLOAT_EQ(clip.y, 460);
    EXPECT_FLOAT_EQ(clip.height, 1000);
}

TEST(DrawTree, SpritesAndTexturesGoThroughDrawSurface) {
    Platform::Testing::Stage s;
    Platform::SurfacePtr surface = Platform::AdoptSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32));
    Image* picture = AddImage(s.canvas.MainLayer(), "Picture", Color::White(), {200, 200});
    picture->SetSprite(Platform::MakeSprite("Box", surface));
    picture->SetPreserveAspect(true);
    auto* raw = s.canvas.MainLayer().Add<Platform::RawImage>();
    raw->SetTexture(surface);

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    EXPECT_EQ(Kinds(painter.calls), (std::vector<std::string>{"surface", "surface"}));
    // The 40 x 20 picture grows by the smaller of 200 / 40 = 5 and 200 / 20 = 10, giving 200 x
    // 100.
    EXPECT_FLOAT_EQ(painter.calls[0].rect.width, 200);  // 2:1 kept inside the square
    EXPECT_FLOAT_EQ(painter.calls[0].rect.height, 100);
}

TEST(DrawTree, ASlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    Platform::Testing::Stage s;
    Platform::SurfacePtr surface = Platform::AdoptSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32));
    Image* bubble = AddImage(s.canvas.MainLayer(), "Bubble", Color::White(), {300, 200});
    bubble->SetSprite(Platform::MakeSprite("Bubble", surface));
    bubble->SetType(Image::Type::Sliced);
    bubble->SetBorder({10, 10, 10, 10});

    Platform::Testing::RecordingPainter painter;
    Platform::DrawTree(s.canvas, painter);
    // Three columns by three rows, one call for each patch.
    ASSERT_EQ(painter.calls.size(), 9u);
    float area = 0;
    for (const auto& c : painter.calls) area += c.rect.width * c.rect.height;
    // The patches together must fill the whole image; a gap or an overlap would change the sum.
    EXPECT_NEAR(area, 300 * 200, 1e-2);
    EXPECT_FLOAT_EQ(painter.calls[0].rect.width, 10);   // a corner
    // Patch 4 is the centre of the grid: 300 less a border of 10 on either side.
    EXPECT_FLOAT_EQ(painter.calls[4].rect.width, 280);  // the middle
}

}  // namespace
