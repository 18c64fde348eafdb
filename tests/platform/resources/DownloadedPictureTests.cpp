/*
 * Makes PNG and JPEG pictures in memory, or byte strings that only pretend to be pictures, and
 * hands them to the decoder. Good bytes must give a sprite of the right size in one fixed pixel
 * format; bad or oversized ones must give null and no exception. The size claimed by the header is
 * also checked on its own, before decoding.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "platform/resources/DownloadedPicture.h"

namespace {

using Platform::DownloadedPicture;

// Returns the encoded file as a string: an opaque one-colour surface is written through an SDL
// memory stream, and the stream position afterwards tells how many bytes of the buffer are used.
std::string Encoded(int width, int height, bool jpeg) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    // The memory stream cannot grow, so this buffer is the upper limit for an encoded picture. The
    // 40 x 24 pictures used here are only 3840 bytes even as raw pixels.
    std::vector<char> buffer(1024 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after the stream keeps the encoder from closing it; the position is still needed on
    // the next line.
    const int saved = jpeg ? IMG_SaveJPG_RW(surface, rw, 0, 90) : IMG_SavePNG_RW(surface, rw, 0);
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    EXPECT_EQ(saved, 0);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// A PNG signature and header chunk claiming a size, and nothing after it.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>(v >> shift & 0xff));
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

TEST(DownloadedPicture, DecodesPngAndJpegOfAnAllowedSize) {
    for (bool jpeg : {false, true}) {
        const std::string bytes = Encoded(40, 24, jpeg);
        const auto claimed = DownloadedPicture::ClaimedSize(Platform::View(bytes));
        ASSERT_TRUE(claimed) << jpeg;
        EXPECT_EQ(claimed->width, 40);
        EXPECT_EQ(claimed->height, 24);
        const auto sprite = DownloadedPicture::Decode(Platform::View(bytes), "tile");
        ASSERT_NE(sprite, nullptr) << jpeg;
        EXPECT_EQ(sprite->Width(), 40);
        EXPECT_EQ(sprite->Height(), 24);
        // Both formats end up with the same pixel layout, even though a JPEG has no alpha channel.
        EXPECT_EQ(sprite->surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    }
}

TEST(DownloadedPicture, RefusesWhatIsNotAPictureItTakes) {
    // A valid picture, so that the cut and limit cases below fail for that one reason.
    const std::string png = Encoded(40, 24, false);
    struct Case {
        const char* what;
        std::string bytes;
        DownloadedPicture::Limits limits;
    };
    // Empty braces take the default limits. The two limit cases are one pixel too small in one
    // direction only, 39 for a width of 40 and 23 for a height of 24, so width and height must
    // both be checked.
    const Case cases[] = {
        {"nothing", "", {}},
        {"text", "<html>404</html>", {}},
        {"a BMP, which this decoder never sees", std::string("BM") + std::string(60, '\0'), {}},
        {"a signature and garbage", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage", {}},
        {"a header claiming 60000 x 60000", PngClaiming(60000, 60000), {}},
        {"a header claiming no width", PngClaiming(0, 10), {}},
        {"a header and no pixels", PngClaiming(10, 10), {}},
        {"cut in half", png.substr(0, png.size() / 2), {}},
        {"wider than the limit", png, {39, 4096}},
        {"taller than the limit", png, {4096, 23}},
        {"a JPEG start without a frame", std::string("\xff\xd8\xff\xd9", 4), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadedPicture::Decode(Platform::View(c.bytes), "tile", c.limits), nullptr)
            << c.what;
    }
    EXPECT_NE(DownloadedPicture::Decode(Platform::View(png), "tile", {40, 24}), nullptr)
        << "a picture exactly at the limits is taken";
}

}  // namespace
