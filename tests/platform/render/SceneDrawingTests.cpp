// A scene's tree drawn into the offscreen canvas: layer order, sibling order, clipping and
// the textures of pictures that come and go.
#include <gtest/gtest.h>

#include "platform/app/Scene.h"
#include "platform/render/OffscreenCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace Platform {
namespace {

// A rectangle placed by its top-left corner in screen space (y down), as the frame reads.
template <class T>
T* Place(T* node, float x, float y, float w, float h, Color color) {
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSizeDelta({w, h});
    node->SetAnchoredPosition({x, -y});
    node->SetColor(color);
    return node;
}

SurfacePtr Solid(Uint8 r, Uint8 g, Uint8 b) {
    SurfacePtr s =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

bool Is(Pixel c, int r, int g, int b) {
    return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
}

class SceneDrawing : public testing::Test {
protected:
    Scene scene{SceneClock::Manual};
    OffscreenCanvas frame;
};

TEST_F(SceneDrawing, LayersDrawMainThenTransitionThenPopupThenOverlay) {
    // Added in the opposite order, so only the layers can put them right.
    Place(scene.OverlayLayer().Add<Image>("Overlay"), 600, 100, 400, 100, {1, 1, 1, 1});
    Place(scene.PopupLayer().Add<Image>("Popup"), 400, 100, 400, 100, {0, 0, 1, 1});
    Place(scene.TransitionLayer().Add<Image>("Transition"), 200, 100, 400, 100, {0, 1, 0, 1});
    Place(scene.MainLayer().Add<Image>("Main"), 0, 100, 400, 100, {1, 0, 0, 1});
    scene.RunFrames(1);
    frame.Draw(scene.Root());
    EXPECT_TRUE(Is(frame.ReadPixel(100, 150), 255, 0, 0));
    EXPECT_TRUE(Is(frame.ReadPixel(300, 150), 0, 255, 0));
    EXPECT_TRUE(Is(frame.ReadPixel(500, 150), 0, 0, 255));
    EXPECT_TRUE(Is(frame.ReadPixel(700, 150), 255, 255, 255));
    EXPECT_TRUE(Is(frame.ReadPixel(1050, 150), 0, 0, 0));
    EXPECT_TRUE(Is(frame.ReadPixel(100, 250), 0, 0, 0));
}

TEST_F(SceneDrawing, LaterSiblingsDrawAboveAndAFadingParentFadesItsChildren) {
    Place(scene.MainLayer().Add<Image>("First"), 0, 0, 200, 200, {1, 0, 0, 1});
    auto* second = Place(scene.MainLayer().Add<Image>("Second"), 100, 0, 200, 200, {0, 0, 1, 1});
    scene.RunFrames(1);
    frame.Draw(scene.Root());
    EXPECT_TRUE(Is(frame.ReadPixel(150, 100), 0, 0, 255));
    second->SetAsFirstSibling();
    second->SetGroupAlpha(0.5f);
    frame.Draw(scene.Root());
    EXPECT_TRUE(Is(frame.ReadPixel(150, 100), 255, 0, 0));
    EXPECT_TRUE(Is(frame.ReadPixel(250, 100), 0, 0, 128));
}

TEST_F(SceneDrawing, AClippingNodeHidesWhatItsChildrenDrawOutsideIt) {
    auto* viewport =
        Place(scene.MainLayer().Add<Image>("Viewport"), 100, 100, 200, 200, {0.2f, 0.2f, 0.2f, 1});
    viewport->SetClipsChildren(true);
    Place(viewport->Add<Image>("Wide"), -100, 50, 400, 100, {1, 1, 0, 1});
    scene.RunFrames(1);
    frame.Draw(scene.Root());
    EXPECT_TRUE(Is(frame.ReadPixel(150, 200), 255, 255, 0));  // inside the viewport
    EXPECT_TRUE(Is(frame.ReadPixel(50, 200), 0, 0, 0));       // left of it
    EXPECT_TRUE(Is(frame.ReadPixel(350, 200), 0, 0, 0));      // right of it
    EXPECT_TRUE(Is(frame.ReadPixel(150, 120), 51, 51, 51));   // the viewport's own colour
}

TEST_F(SceneDrawing, PicturesAreTintedAndTheTexturesOfReplacedOnesAreFreed) {
    auto* sprite = Place(scene.MainLayer().Add<Image>("Sprite"), 0, 0, 100, 100, {1, 0, 1, 1});
    sprite->SetSprite(MakeSprite("white", Solid(255, 255, 255)));
    auto* raw = Place(scene.MainLayer().Add<RawImage>("Raw"), 200, 0, 100, 100, {1, 1, 1, 1});
    for (int i = 0; i < 10; ++i) {
        raw->SetTexture(Solid(0, static_cast<Uint8>(20 * i), 255));
        scene.RunFrames(1);
        frame.Draw(scene.Root());
    }
    EXPECT_TRUE(Is(frame.ReadPixel(50, 50), 255, 0, 255));
    EXPECT_TRUE(Is(frame.ReadPixel(250, 50), 0, 180, 255));
    // The sprite's texture, the current picture's and at most the one just replaced.
    EXPECT_LE(frame.Painter().Textures().Size(), 3u);
    sprite->SetSprite(nullptr);
    raw->SetTexture(nullptr);
    frame.Draw(scene.Root());
    EXPECT_EQ(frame.Painter().Textures().Size(), 0u);
}

}  // namespace
}  // namespace Platform
