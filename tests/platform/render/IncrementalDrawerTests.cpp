// Redrawing only what changed: the frames it makes are the frames a whole redraw makes, and
// it redraws (and so presents) only the changed parts.
#include "platform/render/IncrementalDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

// Places a node by its top-left corner with y counted downwards. Anchors and pivot all sit at (0,
// 1), the parent's top-left corner, and y is negated because node positions grow upwards: a y of
// 200 becomes -200.
template <class T>
T* Place(T* node, float x, float y, float w, float h) {
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSizeDelta({w, h});
    node->SetAnchoredPosition({x, -y});
    return node;
}

// A picture with detail in every pixel, so a copy stretched one way in a whole redraw and
// another way in a partial one would show.
SpritePtr Gradient(int width, int height) {
    SurfacePtr s =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    auto* pixels = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // RGBA32 names a byte order, so p[0] is red and p[3] alpha on any machine. Rows are
            // found by the pitch, which may be wider than the picture.
            Uint8* p = pixels + y * s->pitch + x * 4;
            // The large steps wrap around, so neighbouring pixels differ strongly: x = 6 gives 222
            // and x = 7 gives 259 - 256 = 3.
            p[0] = static_cast<Uint8>((x * 37) % 256);
            p[1] = static_cast<Uint8>((y * 53) % 256);
            p[2] = static_cast<Uint8>(((x + y) * 11) % 256);
            p[3] = 255;
        }
    }
    return MakeSprite("Gradient", std::move(s));
}

// Pixels of two frames that differ by more than rounding.
int DifferingPixels(OffscreenCanvas& a, OffscreenCanvas& b) {
    // Both canvases must have the same size, because the loops below take their limits from the
    // first one alone.
    a.ReadPixel(0, 0);  // what was drawn reaches the pixels
    b.ReadPixel(0, 0);
    const SDL_Surface& p = a.Pixels();
    const SDL_Surface& q = b.Pixels();
    int differing = 0;
    for (int y = 0; y < p.h; ++y) {
        const auto* rowP = static_cast<const Uint8*>(p.pixels) + y * p.pitch;
        const auto* rowQ = static_cast<const Uint8*>(q.pixels) + y * q.pitch;
        // Equal rows are skipped at once. Only w * 4 bytes are compared, since padding up to the
        // pitch may differ without any visible change.
        if (std::memcmp(rowP, rowQ, static_cast<std::size_t>(p.w) * 4) == 0) continue;
        for (int i = 0; i < p.w * 4; i += 4) {
            // Alpha is left out, and the break counts a pixel once however many of its channels
            // differ.
            for (int c = 0; c < 3; ++c) {
                if (std::abs(rowP[i + c] - rowQ[i + c]) > 1) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

// Holds one scene whose nodes lie apart, so a change to one of them dirties only a small part of
// the frame. The parameter is the scale from canvas units to target pixels.
class IncrementalDrawing : public testing::TestWithParam<float> {
protected:
    void SetUp() override {
        AssetDirectory::SetRoot(LF_ASSETS_DIR);
        Node& main = scene.MainLayer();
        auto* background = main.Add<Image>("Background");
        background->FillParent();
        background->SetSprite(Gradient(97, 173));
        mover = Place(main.Add<Image>("Mover"), 100, 200, 130, 90);
        mover->SetColor(Color::FromBytes(240, 180, 60, 200));
        button = Place(main.Add<Image>("Button"), 400, 900, 300, 112);
        button->SetSprite(Gradient(24, 24));
        button->SetType(Image::Type::Sliced);
        button->SetBorder({8, 8, 8, 8});
        label = Place(button->Add<Text>("Label", "Answer"), 0, 0, 300, 112);
        label->FillParent();
        label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
        turned = Place(main.Add<Image>("Turned"), 700, 1400, 200, 60);
        turned->SetColor(Color::FromBytes(90, 200, 220));
        frameNode = Place(main.Add<Image>("Frame"), 80, 1500, 500, 300);
        frameNode->SetColor(Color::FromBytes(10, 10, 20));
        frameNode->SetClipsChildren(true);
        // The row reaches from 250 to 350 in a frame 300 high, so the clip cuts it from the start.
        row = Place(frameNode->Add<Image>("Row"), 20, 250, 460, 100);
        row->SetSprite(Gradient(31, 13));
    }

    // With the manual clock the scene advances only when a test calls RunFrames, which keeps the
    // frames repeatable.
    Scene scene{SceneClock::Manual};
    Image* mover = nullptr;
    Image* button = nullptr;
    Text* label = nullptr;
    Image* turned = nullptr;
    Image* frameNode = nullptr;
    Image* row = nullptr;
};

// Draws the same scene twice after every step, once through the drawer into a canvas that keeps
// its earlier pixels and once completely into a second canvas, then compares the two. The changes
// add up from case to case, so a stale spot left by an early step would still show later.
TEST_P(IncrementalDrawing, EachFrameIsTheFrameAWholeRedrawMakes) {
    const float scale = GetParam();
    // Rounded because a scale such as 4/3 is not exact in a float; the canvas of 1080 by 1920 then
    // becomes 1440 by 2560.
    const int width = static_cast<int>(std::lround(1080 * scale));
    const int height = static_cast<int>(std::lround(1920 * scale));
    const Color background = Color::FromBytes(5, 5, 5);
    OffscreenCanvas partial(width, height);
    OffscreenCanvas whole(width, height);
    partial.Painter().SetTarget(scale, {0, 0}, {0, 0, width, height});
    whole.Painter().SetTarget(scale, {0, 0}, {0, 0, width, height});
    IncrementalDrawer drawer(partial.Painter(), background);

    const std::vector<std::pair<const char*, std::function<void(int)>>> changes = {
        {"a node moves by a fraction of a pixel",
         [&](int i) {
             // The steps are fractions on purpose: at half scale, 7.3 units are 3.65 pixels, so
             // the edges fall between pixels.
             mover->SetAnchoredPosition({100 + i * 7.3f, -200 - i * 3.1f});
         }},
        {"a button pulses",
         [&](int i) {
             // The centre of the button placed at (400, 900) with size 300 by 112 is (550, 956).
             // Moving the pivot there keeps the button in place and lets it grow evenly on all
             // sides.
             button->SetPivot({0.5f, 0.5f});
             button->SetAnchoredPosition({550, -956});
             button->SetLocalScale(1.0f + 0.013f * static_cast<float>(i));
         }},
        {"a text changes", [&](int i) { label->SetText("Answer " + std::to_string(i)); }},
        {"a node turns", [&](int i) { turned->SetRotation(static_cast<float>(i) * 9.0f); }},
        {"a row scrolls in its clip",
         [&](int i) {
             row->SetAnchoredPosition({20, -250 + static_cast<float>(i) * 13.7f});
         }},
        {"a node fades and goes", [&](int i) {
             // The alpha goes 0.75, 0.5, 0.25, 0. In the last step the node is inactive too, yet
             // its place must still be redrawn to erase what the step before left there.
             mover->SetGroupAlpha(1.0f - 0.25f * static_cast<float>(i));
             if (i == 4) mover->SetActive(false);
         }}};
    scene.RunFrames(1);
    // The first draw covers the whole target, so it is done before the loop, whose area limit it
    // would break.
    drawer.Draw(scene.Root());
    for (const auto& [name, change] : changes) {
        for (int i = 1; i <= 4; ++i) {
            change(i);
            scene.RunFrames(1);
            const DirtyRegion& drawn = drawer.Draw(scene.Root());
            DrawCanvasTree(whole.Painter(), scene.Root(), background);
            EXPECT_FALSE(drawn.Empty()) << name << " " << i;
            // Each change is local: far less than the whole target is redrawn.
            EXPECT_LT(drawn.Area(), static_cast<std::int64_t>(width) * height / 4)
                << name << " " << i;
            // An assertion rather than an expectation, because a wrong pixel can stay in the
            // partial canvas and make the following steps fail as well.
            ASSERT_EQ(DifferingPixels(partial, whole), 0) << name << ", step " << i;
        }
    }
}

// The default window, the canvas's own size and a larger window.
INSTANTIATE_TEST_SUITE_P(Scales, IncrementalDrawing, testing::Values(0.5f, 1.0f, 4.0f / 3.0f));

TEST(DirtyRegion, MergesWhatOverlapsOrLiesCloseAndKeepsWhatLiesApart) {
    DirtyRegion region;
    region.Add({100, 100, 200, 100});
    region.Add({150, 120, 200, 100});  // overlaps the first
    region.Add({900, 1700, 50, 50});   // far away
    region.Add({0, 0, 0, 40});         // empty
    ASSERT_EQ(region.Rects().size(), 2u);
    // The union of x 100..300 with 150..350 and of y 100..200 with 120..220 is 250 wide and 120
    // high.
    EXPECT_EQ(region.Rects()[0], (PixelRect{100, 100, 250, 120}));
    EXPECT_EQ(region.Rects()[1], (PixelRect{900, 1700, 50, 50}));
}

TEST(DirtyRegion, ManyScatteredChangesBecomeOneRectangleAroundThem) {
    DirtyRegion region;
    // The <= adds one rectangle more than MaxRects, which forces the collapse into one.
    for (int i = 0; i <= static_cast<int>(DirtyRegion::MaxRects); ++i)
        region.Add({i * 100, i * 150, 10, 10});
    ASSERT_EQ(region.Rects().size(), 1u);
    // The last rectangle, i = 16, starts at (1600, 2400) and is 10 by 10, so the hull from the
    // origin is 1610 by 2410. The numbers hold for a MaxRects of 16 and must change with it.
    EXPECT_EQ(region.Rects()[0], (PixelRect{0, 0, 1610, 2410}));
}

// Uses the fixture through TEST_F, so there is no parameter here and GetParam must not be called;
// the scale is fixed at 0.5.
TEST_F(IncrementalDrawing, AFrameLikeTheLastRedrawsNothingAndTheFirstRedrawsAll) {
    OffscreenCanvas target(540, 960);
    target.Painter().SetTarget(0.5f, {0, 0}, {0, 0, 540, 960});
    IncrementalDrawer drawer(target.Painter(), Color::FromBytes(5, 5, 5));
    scene.RunFrames(1);
    const DirtyRegion& first = drawer.Draw(scene.Root());
    ASSERT_EQ(first.Rects().size(), 1u);
    EXPECT_EQ(first.Rects()[0], (PixelRect{0, 0, 540, 960}));
    scene.RunFrames(1);
    EXPECT_TRUE(drawer.Draw(scene.Root()).Empty());
    // Only the moved node's old and new places, in window pixels with two to spare.
    mover->SetAnchoredPosition({100, -260});
    scene.RunFrames(1);
    const DirtyRegion& moved = drawer.Draw(scene.Root());
    ASSERT_EQ(moved.Rects().size(), 1u);
    // At half scale the mover covers x 50..115 and moves from y 100..145 to 130..175. The two
    // places overlap and merge into 50..115 by 100..175; two pixels more on each side give 48..117
    // by 98..177.
    EXPECT_EQ(moved.Rects()[0], (PixelRect{48, 98, 69, 79}));
    // Nothing in the scene has changed since the last draw, so the full area can only come from
    // Invalidate.
    drawer.Invalidate();
    EXPECT_EQ(drawer.Draw(scene.Root()).Area(), 540 * 960);
}

}  // namespace
}  // namespace Platform
