/*
 * Checks SdlPainter, its texture cache and the offscreen canvas by drawing simple shapes and
 * reading single pixels back. The Painting tests share a fixture that begins a frame and clears a
 * 200 by 100 canvas to black, so half-transparent colours come out at half strength unless
 * something was drawn below them. The cache tests follow textures through the life of their
 * surfaces: once the last owner lets go, DropUnused or the next BeginFrame removes them. The last
 * test takes a frame through a PNG file and back.
 */
#include "platform/render/SdlPainter.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/core/SdlConvert.h"
#include "platform/render/OffscreenCanvas.h"

namespace Platform {
namespace {

// Pixel components within rounding of the expected colour.
void ExpectPixel(Pixel actual, int r, int g, int b, const char* where) {
    // Two steps of tolerance, so 0.5 may come out as 127 or 128. Alpha is not compared.
    EXPECT_NEAR(actual.r, r, 2) << where;
    EXPECT_NEAR(actual.g, g, 2) << where;
    EXPECT_NEAR(actual.b, b, 2) << where;
}

SurfacePtr SolidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SurfacePtr s =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // SDL_FillRect writes the colour and its alpha as they are, without blending, so the surface
    // holds exactly the values passed in.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    return s;
}

class Painting : public testing::Test {
protected:
    // Declared before the painter reference, which is bound from it; members are initialised in
    // the order of their declaration.
    OffscreenCanvas canvas{200, 100};
    SdlPainter& painter = canvas.Painter();
    void SetUp() override {
        painter.BeginFrame();
        painter.Clear({0, 0, 0, 1});
    }
};

TEST_F(Painting, FillsBlendWithAlphaOverWhatIsBelow) {
    painter.FillRect({{10, 10, 50, 50}, 0}, {1, 1, 1, 1});
    // The rectangles cover x 10..60 and 30..80, so x = 40 shows red over white and x = 70 red over
    // black. Half red over white keeps red at 255 and halves the other two channels.
    painter.FillRect({{30, 10, 50, 50}, 0}, {1, 0, 0, 0.5f});
    ExpectPixel(canvas.ReadPixel(20, 20), 255, 255, 255, "white alone");
    ExpectPixel(canvas.ReadPixel(40, 20), 255, 128, 128, "half red over white");
    ExpectPixel(canvas.ReadPixel(70, 20), 128, 0, 0, "half red over black");
    ExpectPixel(canvas.ReadPixel(90, 20), 0, 0, 0, "outside both");
}

TEST_F(Painting, SurfacesAreTintedAndTheirSourceAreaStretched) {
    // Left half red, right half green; only the green half is drawn, tinted to half alpha.
    SurfacePtr s = SolidSurface(4, 2, 255, 0, 0, 255);
    SDL_Rect right{2, 0, 2, 2};
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // The source area selects the green half alone, so no red may appear in the stretched result;
    // half alpha over black turns 255 into 128.
    painter.DrawSurface(s, FromSdl(right), {{100, 0, 100, 100}, 0}, {1, 1, 1, 0.5f});
    // A tint multiplies each channel. Yellow has red and green at full strength, so both halves of
    // the picture keep their colours.
    painter.DrawSurface(s, {0, 0, 4, 2}, {{0, 0, 100, 100}, 0}, {1, 1, 0, 1});
    ExpectPixel(canvas.ReadPixel(150, 50), 0, 128, 0, "green at half alpha");
    ExpectPixel(canvas.ReadPixel(10, 50), 255, 0, 0, "red tinted yellow stays red");
    ExpectPixel(canvas.ReadPixel(90, 50), 0, 255, 0, "green tinted yellow stays green");
}

TEST_F(Painting, ClipsNestAndPoppingRestoresTheOuterOne) {
    painter.PushClip({0, 0, 100, 100});
    painter.PushClip({50, 0, 20, 100});  // already inside the outer one, as DrawTree gives it
    painter.FillRect({{0, 0, 200, 100}, 0}, {1, 1, 1, 1});
    painter.PopClip();
    // Only 50 high, so row 70 still shows what the inner clip let through, while row 20 shows the
    // area of the outer clip after the pop.
    painter.FillRect({{0, 0, 200, 50}, 0}, {0, 0, 1, 1});
    painter.PopClip();
    ExpectPixel(canvas.ReadPixel(60, 70), 255, 255, 255, "inside the inner clip");
    ExpectPixel(canvas.ReadPixel(30, 70), 0, 0, 0, "outside the inner clip");
    ExpectPixel(canvas.ReadPixel(30, 20), 0, 0, 255, "inside the outer clip");
    ExpectPixel(canvas.ReadPixel(150, 20), 0, 0, 0, "outside the outer clip");
}

TEST_F(Painting, AnEmptyClipHidesEverything) {
    // A clip of no size must hide everything and must not be taken for the absence of a clip.
    painter.PushClip({50, 50, 0, 0});
    painter.FillRect({{0, 0, 200, 100}, 0}, {1, 1, 1, 1});
    painter.PopClip();
    for (SDL_Point p : {SDL_Point{0, 0}, {50, 50}, {199, 99}}) {
        ExpectPixel(canvas.ReadPixel(p.x, p.y), 0, 0, 0, "empty clip");
    }
}

TEST_F(Painting, ARotatedFillTurnsClockwiseAboutItsCentre) {
    // A 100 x 10 bar centred at (100, 50), turned a quarter: now 10 wide and 100 high.
    painter.FillRect({{50, 45, 100, 10}, 90}, {1, 1, 1, 1});
    // After the turn the bar spans x 95..105 and y 0..100. Rows 10 and 90 both lie outside the
    // unturned bar, which spans y 45..55.
    ExpectPixel(canvas.ReadPixel(100, 10), 255, 255, 255, "top of the turned bar");
    ExpectPixel(canvas.ReadPixel(100, 90), 255, 255, 255, "bottom of the turned bar");
    ExpectPixel(canvas.ReadPixel(60, 50), 0, 0, 0, "where the unturned bar's end was");
}

TEST_F(Painting, ScaleAndOffsetMapCanvasUnitsToTargetPixels) {
    // A window-like target: half scale, 20 pixels of bar on the left that must stay black.
    painter.SetTarget(0.5f, {20, 0}, {20, 0, 100, 100});
    // SetUp began its frame with the canvas's earlier target, so a new frame is begun once the
    // target has changed.
    painter.BeginFrame();
    // A pixel's x is 20 + 0.5 * units, so this fill would reach from -30 to 170. The bounds cut it
    // to 20..120, which leaves pixels 10 and 125 black.
    painter.FillRect({{-100, 0, 400, 200}, 0}, {1, 1, 1, 1});
    painter.FillRect({{0, 0, 20, 20}, 0}, {1, 0, 0, 1});
    ExpectPixel(canvas.ReadPixel(10, 50), 0, 0, 0, "the bar");
    ExpectPixel(canvas.ReadPixel(125, 50), 0, 0, 0, "right of the bounds");
    // The red square of 20 units covers pixels 20..30 by 0..10, so x = 25 lies inside it and x =
    // 35 beyond it.
    ExpectPixel(canvas.ReadPixel(25, 5), 255, 0, 0, "canvas (0..20) at half scale");
    ExpectPixel(canvas.ReadPixel(35, 5), 255, 255, 255, "past the red square");
}

TEST(TextureCache, OneTexturePerSurfaceDroppedWhenTheSurfaceGoes) {
    OffscreenCanvas canvas(16, 16);
    TextureCache& cache = canvas.Painter().Textures();
    SurfacePtr a = SolidSurface(2, 2, 255, 0, 0, 255);
    SurfacePtr b = SolidSurface(2, 2, 0, 255, 0, 255);
    SDL_Texture* ta = cache.Get(a);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(cache.Get(a), ta);
    EXPECT_NE(cache.Get(b), ta);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Get(nullptr), nullptr);

    // This was the only owner, so the surface is gone and its texture has become droppable.
    // DropUnused returns how many it removed; the one for b stays.
    a.reset();
    EXPECT_EQ(cache.DropUnused(), 1u);
    EXPECT_EQ(cache.Size(), 1u);
    // A frame start drops what is gone too.
    b.reset();
    canvas.Painter().BeginFrame();
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(TextureCache, ANewSurfaceAtAFreedAddressGetsItsOwnTexture) {
    OffscreenCanvas canvas(16, 16);
    SdlPainter& painter = canvas.Painter();
    painter.BeginFrame();
    // The allocator may hand a freed surface's memory to the next one. Simulate that for
    // sure: the same SDL surface shown first red by one owner, then green by a new owner.
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(memory, nullptr, SDL_MapRGBA(memory->format, 255, 0, 0, 255));
    // The empty deleter lets the owner go away while the SDL surface stays allocated, so the next
    // owner is certain to have the same address.
    SurfacePtr red(memory, [](SDL_Surface*) {});
    painter.DrawSurface(red, {0, 0, 4, 4}, {{0, 0, 16, 16}, 0}, {1, 1, 1, 1});
    ExpectPixel(canvas.ReadPixel(8, 8), 255, 0, 0, "the first surface");
    red.reset();

    // The address is the same but the pixels are now green. A cache that went by the address alone
    // would return the red texture here.
    SDL_FillRect(memory, nullptr, SDL_MapRGBA(memory->format, 0, 255, 0, 255));
    // This owner takes over the memory for good, so the surface is freed through it and must not
    // be freed by hand.
    SurfacePtr green = AdoptSurface(memory);
    painter.DrawSurface(green, {0, 0, 4, 4}, {{0, 0, 16, 16}, 0}, {1, 1, 1, 1});
    ExpectPixel(canvas.ReadPixel(8, 8), 0, 255, 0, "the new surface, not the old texture");
    // Drawn four times larger, its texture is a scaled one; the old one went.
    EXPECT_EQ(painter.Textures().Size() + painter.Textures().ScaledCount(), 1u);
}

TEST(TextureCache, AScaledCopyIsKeptPerSizeAndGoesWithItsSurface) {
    OffscreenCanvas canvas(16, 16);
    TextureCache& cache = canvas.Painter().Textures();
    SurfacePtr picture =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Texture* eight = cache.Scaled(picture, {0, 0, 4, 4}, 8, 8);
    ASSERT_NE(eight, nullptr);
    // A copy is found again by surface, source area and size together. Repeating all three returns
    // the same texture, while the next two calls change the width and the source area and so bring
    // the count to 3.
    EXPECT_EQ(cache.Scaled(picture, {0, 0, 4, 4}, 8, 8), eight);
    EXPECT_NE(cache.Scaled(picture, {0, 0, 4, 4}, 12, 8), nullptr);
    EXPECT_NE(cache.Scaled(picture, {0, 0, 2, 2}, 8, 8), nullptr);
    EXPECT_EQ(cache.ScaledCount(), 3u);
    picture.reset();
    cache.DropUnused();
    EXPECT_EQ(cache.ScaledCount(), 0u);
}

TEST(OffscreenCanvas, SavesAPngThatReadsBackTheSamePixels) {
    OffscreenCanvas canvas(32, 32);
    canvas.Painter().BeginFrame();
    canvas.Painter().Clear({0, 0, 1, 1});
    canvas.Painter().FillRect({{8, 8, 8, 8}, 0}, {1, 1, 0, 1});
    const std::string path = std::string(LF_BINARY_DIR) + "/tests/offscreen-canvas-test.png";
    ASSERT_TRUE(canvas.SavePng(path));
    SurfacePtr loaded = AdoptSurface(IMG_Load(path.c_str()));
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks a pixel format to suit the file, so the picture is converted to RGBA32
    // before the lambda below reads its bytes as red, green, blue and alpha.
    SurfacePtr back =
        AdoptSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(back->w, 32);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(back->pixels) + y * back->pitch;
        return Pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    ExpectPixel(pixel(10, 10), 255, 255, 0, "the yellow square");
    ExpectPixel(pixel(2, 2), 0, 0, 255, "the blue ground");
    // A path whose directory does not exist must be reported through the return value.
    EXPECT_FALSE(canvas.SavePng("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace Platform
