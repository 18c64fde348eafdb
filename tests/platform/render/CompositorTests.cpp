// The compositor's blending against SDL's own, in both channel orders it takes.
#include "platform/render/Compositor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Platform {
namespace {

// Takes the pixel as a 32-bit word, with y stepping by the pitch in bytes, and lets the surface's
// format decode it. That is why the same expected colours hold for both channel orders. A format
// without alpha, such as RGB888, reads back as alpha 255.
Pixel Read(const SDL_Surface& s, int x, int y) {
    Uint32 word = 0;
    SDL_memcpy(&word, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    Pixel p;
    SDL_GetRGBA(word, s.format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

// Allows one step of rounding per channel and leaves alpha uncompared. The int casts make a
// failure print a number, since a Uint8 would be streamed as a character.
void ExpectNear(Pixel actual, Pixel expected, const char* what) {
    EXPECT_LE(std::abs(actual.r - expected.r), 1) << what << " red " << int(actual.r);
    EXPECT_LE(std::abs(actual.g - expected.g), 1) << what << " green " << int(actual.g);
    EXPECT_LE(std::abs(actual.b - expected.b), 1) << what << " blue " << int(actual.b);
}

// The parameter is the SDL pixel format of the target surface; GetParam hands it to each test.
class CompositorTest : public testing::TestWithParam<Uint32> {};

TEST_P(CompositorTest, BlendsTintsAndClipsAsSdlWould) {
    SurfacePtr target = AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, GetParam()));
    ASSERT_TRUE(Compositor::Supports(*target));
    Compositor compositor(*target);
    compositor.Fill({0, 0, 8, 8}, {0, 0, 255, 255});
    // Half-transparent red over blue.
    compositor.Blend({0, 0, 2, 2}, {255, 0, 0, 128});
    // Alpha 128 of 255 keeps 127/255 of the blue below: red 255 * 128 / 255 = 128, blue 255 * 127
    // / 255 = 127.
    ExpectNear(Read(*target, 1, 1), {128, 0, 127, 255}, "blend");
    ExpectNear(Read(*target, 3, 3), {0, 0, 255, 255}, "outside the blend");

    // A white picture, half transparent in its right column, tinted orange at half alpha.
    SurfacePtr picture =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
    SDL_Rect right{1, 0, 1, 2};
    SDL_FillRect(picture.get(), &right, SDL_MapRGBA(picture->format, 255, 255, 255, 128));
    SurfacePtr prepared = compositor.Prepare(*picture);
    ASSERT_NE(prepared, nullptr);
    // On a black ground the results below are simply the tinted colour times its alpha.
    compositor.Fill({0, 0, 8, 8}, {0, 0, 0, 255});
    compositor.Copy(*prepared, {0, 0, 2, 2}, 4, 4, {255, 128, 0, 255});
    ExpectNear(Read(*target, 4, 4), {255, 128, 0, 255}, "opaque tinted");
    // The picture's right column lands at x = 5. White tinted to (255, 128, 0) at alpha 128 over
    // black gives about (128, 64, 0).
    ExpectNear(Read(*target, 5, 4), {128, 64, 0, 255}, "half transparent tinted");
    // Here the tint's own alpha does the fading: the opaque white column at 128/255 over black
    // gives 128 in each channel.
    compositor.Copy(*prepared, {0, 0, 2, 2}, 0, 4, {255, 255, 255, 128});
    ExpectNear(Read(*target, 0, 4), {128, 128, 128, 255}, "faded");

    // Nothing lands outside the clip.
    compositor.SetClip({6, 6, 2, 2});
    compositor.Fill({0, 0, 8, 8}, {0, 255, 0, 255});
    ExpectNear(Read(*target, 4, 4), {255, 128, 0, 255}, "outside the clip");
    ExpectNear(Read(*target, 7, 7), {0, 255, 0, 255}, "inside the clip");
    // This copy covers (5, 5) to (6, 6), but the clip starts at (6, 6), so one pixel is written.
    // (5, 5) keeps the half-transparent orange of the earlier copy, while (6, 6) gets white at
    // alpha 128 over green, which is (128, 255, 128).
    compositor.Copy(*prepared, {0, 0, 2, 2}, 5, 5, {255, 255, 255, 255});
    ExpectNear(Read(*target, 5, 5), {128, 64, 0, 255}, "a copy outside the clip");
    ExpectNear(Read(*target, 6, 6), {128, 255, 128, 255}, "a copy's half-transparent column");
}

TEST_P(CompositorTest, AnOpaquePictureIsCopiedAndATranslucentOneStillBlended) {
    SurfacePtr target = AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, GetParam()));
    Compositor compositor(*target);
    compositor.Fill({0, 0, 4, 2}, {0, 0, 255, 255});
    SurfacePtr picture =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 200, 100, 50, 255));
    SurfacePtr opaque = compositor.Prepare(*picture);
    Compositor::MarkOpaque(*opaque);
    SDL_Rect half{1, 0, 1, 1};
    // The picture changes after the first Prepare, so the opaque check at (1, 0) also relies on
    // the prepared surface having pixels of its own.
    SDL_FillRect(picture.get(), &half, SDL_MapRGBA(picture->format, 200, 100, 50, 128));
    SurfacePtr translucent = compositor.Prepare(*picture);
    // MarkOpaque is called on this one as well although its right pixel has alpha 128; the call
    // must not turn the blend into a plain copy.
    Compositor::MarkOpaque(*translucent);
    compositor.Copy(*opaque, {0, 0, 2, 1}, 0, 0, {255, 255, 255, 255});
    compositor.Copy(*translucent, {0, 0, 2, 1}, 0, 1, {255, 255, 255, 255});
    ExpectNear(Read(*target, 1, 0), {200, 100, 50, 255}, "opaque");
    // Each channel is scaled by 128/255 and 127 of the blue below is added: 200 becomes 100, 100
    // becomes 50, and 50 becomes 25 + 127 = 152.
    ExpectNear(Read(*target, 1, 1), {100, 50, 152, 255}, "translucent over blue");
    // Tinted, the opaque one is blended through the tint like any other.
    compositor.Copy(*opaque, {0, 0, 2, 1}, 2, 0, {128, 255, 255, 255});
    ExpectNear(Read(*target, 2, 0), {100, 100, 50, 255}, "tinted");
}

// The off-screen canvas's order and the window surface's usual one.
INSTANTIATE_TEST_SUITE_P(Orders, CompositorTest,
                         testing::Values(SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888));

// RGB565 has two bytes per pixel, so its pixels cannot be handled as the 32-bit words that Read,
// too, depends on.
TEST(Compositor, TakesNoSurfaceItCannotReadAsWords) {
    SurfacePtr packed =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(Compositor::Supports(*packed));
}

}  // namespace
}  // namespace Platform
