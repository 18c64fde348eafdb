/*
 * Recognises PNG and JPEG data by its first bytes, reads the claimed size straight from the
 * header, and only then lets SDL_image decode it. The size is compared with the limits twice, on
 * the header's claim and on the decoded surface. The header readers index raw bytes, so each
 * checks the remaining length before it reads. An accepted picture becomes a sprite in one fixed
 * pixel format.
 */
#include "platform/resources/DownloadedPicture.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "platform/core/Log.h"

namespace Platform {
namespace {

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caller must make sure four bytes exist from `at`. Each is widened to unsigned first, so
// shifting the top one cannot reach a sign bit.
std::uint32_t BigEndian32(ByteView bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

int BigEndian16(ByteView bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

// The 24 bytes are the 8-byte signature, 4 of length, 4 of chunk type, then 4 each for width and
// height, which puts the type at 12 and the sizes at 16 and 20.
std::optional<DownloadedPicture::Dimensions> PngSize(ByteView bytes) {
    // The header chunk comes first: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R') {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // A value above INT_MAX could turn negative in the cast and then pass the limit checks as a
    // small number.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return std::nullopt;
    return DownloadedPicture::Dimensions{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(int marker) {
    // SOF0 to SOF15; C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) are not.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks from marker to marker until a frame header gives the size, without touching the compressed
// data.
std::optional<DownloadedPicture::Dimensions> JpegSize(ByteView bytes) {
    // Skips the two-byte start marker that Sniff has already matched.
    std::size_t at = 2;
    // Four bytes cover a marker and its length field, the most that is read before the next bounds
    // check.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const int marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // markers without a length
            at += 2;
            continue;
        }
        // The picture's data or its end came before any frame header.
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;
        const int length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so anything below 2 is malformed.
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // From the marker on, a frame header holds marker (2), length (2), precision (1),
            // height (2) and width (2), 9 bytes in all. The length field leaves out the marker,
            // hence 7. Height comes before width.
            if (at + 9 > bytes.size() || length < 7) return std::nullopt;
            const int height = BigEndian16(bytes, at + 5);
            const int width = BigEndian16(bytes, at + 7);
            if (width == 0 || height == 0) return std::nullopt;
            return DownloadedPicture::Dimensions{width, height};
        }
        // The extra 2 is the marker, which the length leaves out: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

DownloadedPicture::Format DownloadedPicture::Sniff(ByteView bytes) {
    if (bytes.size() >= PngSignature.size() &&
        std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin())) {
        return Format::Png;
    }
    // The third byte already belongs to the next marker. Input too short for either test falls
    // through to Unknown.
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        return Format::Jpeg;
    }
    return Format::Unknown;
}

std::optional<DownloadedPicture::Dimensions> DownloadedPicture::ClaimedSize(ByteView bytes) {
    switch (Sniff(bytes)) {
        case Format::Png:
            return PngSize(bytes);
        case Format::Jpeg:
            return JpegSize(bytes);
        case Format::Unknown:
            break;
    }
    return std::nullopt;
}

SpritePtr DownloadedPicture::Decode(ByteView bytes, std::string name, Limits limits) {
    const Format format = Sniff(bytes);
    const std::optional<Dimensions> size = ClaimedSize(bytes);
    if (format == Format::Unknown || !size) {
        Log::Warning("Picture " + name + " is not a PNG or JPEG picture");
        return nullptr;
    }
    // Has to stay ahead of the decoder, which allocates memory for the full picture.
    if (size->width > limits.maxWidth || size->height > limits.maxHeight) {
        Log::Warning("Picture " + name + " is too large: " + std::to_string(size->width) + " x " +
                     std::to_string(size->height) + " pixels");
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    // The stream reads the caller's bytes in place. They need to last only for this call, since
    // decoding ends before it returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const char* type = format == Format::Png ? "PNG" : "JPG";
    SurfacePtr decoded = AdoptSurface(rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr);
    if (!decoded) {
        Log::Warning("Picture " + name + " could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    // The header was read by hand; what the decoder made must agree with it.
    if (decoded->w > limits.maxWidth || decoded->h > limits.maxHeight) {
        Log::Warning("Picture " + name + " is too large once decoded: " +
                     std::to_string(decoded->w) + " x " + std::to_string(decoded->h) + " pixels");
        return nullptr;
    }
    // Decoders return different pixel layouts, so the picture is brought to ARGB8888 before it
    // becomes a sprite.
    SurfacePtr converted =
        AdoptSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return MakeSprite(std::move(name), std::move(converted));
}

}  // namespace Platform
