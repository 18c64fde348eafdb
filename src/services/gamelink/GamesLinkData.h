#pragma once
// The cross-promotion catalogue as the content server sends it: the publisher's other games,
// in display order, each with a picture and a store link per store, and a switch that empties
// the window without a new build.
//
//   {"datas": [{"GooglePlay": {"imageURL": "...", "linkAddress": "..."},
//               "AppleAppStore": {"imageURL": "...", "linkAddress": "..."},
//               "Size": 0}],
//    "enable": true}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaly::RecommendationGamesLink::Core {

struct LinkData {
    std::string imageURL;
    std::string linkAddress;
};

struct MarketAppData {
    // Tile sizes; any other value is not shown.
    static constexpr std::int32_t NormalSize = 0;
    static constexpr std::int32_t BigSize = 1;

    LinkData GooglePlay;
    LinkData AppleAppStore;  // carried for the other store; this build links to GooglePlay
    std::int32_t Size = NormalSize;
};

struct GamesLinkData {
    // The largest catalogue taken: a few dozen entries need a few kilobytes.
    static constexpr std::size_t MaxBytes = 256 * 1024;
    static constexpr std::size_t MaxEntries = 200;

    std::vector<MarketAppData> datas;
    bool enable = false;

    // Fields missing (or null) keep their defaults and unknown fields are ignored, as the
    // catalogue's own reader always did; a value of the wrong kind, text that is not JSON, too
    // deep or longer than MaxBytes, or more than MaxEntries entries make no catalogue at all.
    // A Size that is not a whole number within 32 bits reads as one that is not shown.
    static std::optional<GamesLinkData> Parse(std::string_view json);
};

}  // namespace Tessaly::RecommendationGamesLink::Core
