#pragma once
// Opens a store link from the downloaded catalogue. Only two kinds are opened: an https: page,
// and a store-app link "market://details?id=<application>", which goes the way the game's own
// store page goes (the store's app where the system has one, else the same page on the store's
// web site, store_web_url). Anything else (javascript:, file:, intent:, a custom scheme, a
// market: link to anything but an application's page) is never handed to the system.
#include <optional>
#include <string>
#include <string_view>

namespace Tessaly::RecommendationGamesLink::Core {

class StoreLink {
public:
    // The application named by a market: link's "id", when it is a well-formed package name.
    static std::optional<std::string> MarketApplication(std::string_view link);
    static bool IsOpenable(std::string_view link);
    // Returns the address handed to the system, empty when the link was refused or nothing
    // could open it.
    static std::string Open(std::string_view link);
};

}  // namespace Tessaly::RecommendationGamesLink::Core
