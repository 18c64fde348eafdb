#pragma once
// Pictures that arrive from the network, decoded with more care than the game's own assets:
// only PNG and JPEG are taken (the only decoders that ever see outside bytes), and the size
// the file claims is checked before anything is decoded, so a few kilobytes that claim a
// picture of 60,000 x 60,000 pixels are refused instead of asking for gigabytes.
#include <optional>
#include <string>

#include "platform/core/Bytes.h"
#include "platform/core/Surface.h"

namespace Platform {

class DownloadedPicture {
public:
    enum class Format { Unknown, Png, Jpeg };
    struct Limits {
        int maxWidth = 4096;
        int maxHeight = 4096;
    };
    struct Dimensions {
        int width = 0;
        int height = 0;
    };

    static Format Sniff(ByteView bytes);
    // The width and height the file's header claims; nullopt when it has none that can be read.
    static std::optional<Dimensions> ClaimedSize(ByteView bytes);
    // A sprite of the whole picture; null (and a warning naming `name`) when the bytes are not
    // a PNG or JPEG, claim more than the limits, or do not decode.
    static SpritePtr Decode(ByteView bytes, std::string name, Limits limits);
    static SpritePtr Decode(ByteView bytes, std::string name) {
        return Decode(bytes, std::move(name), Limits{});
    }
};

}  // namespace Platform
