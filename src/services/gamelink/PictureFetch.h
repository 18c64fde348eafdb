#pragma once
// Fetches one picture a catalogue names for a tile or a button: only from an address the
// settings allow, at most MaxBytes, decoded only as PNG or JPEG of at most MaxSide pixels a
// side. The caller holds a token; once it is gone (the tile was reused or destroyed) whatever
// arrives is dropped.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Surface.h"
#include "services/gamelink/GameLinkConfig.h"

namespace Platform {
class HttpClient;
}

namespace Tessaly::RecommendationGamesLink::Core {

struct PictureFetch {
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxSide = 4096;

    using Token = std::weak_ptr<void>;

    // `arrived` runs with the picture only when one arrived and decoded; `ended` runs once
    // when the fetch ended either way (both only while the token lives). Returns false, and
    // calls neither, when the address is not one the game fetches from.
    static bool Start(Platform::HttpClient& http, const GameLinkConfig& config,
                      const std::string& url, Token token,
                      std::function<void(Platform::SpritePtr)> arrived,
                      std::function<void()> ended = {});
};

}  // namespace Tessaly::RecommendationGamesLink::Core
