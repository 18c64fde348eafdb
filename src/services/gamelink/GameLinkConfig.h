#pragma once
// Where the cross-promotion catalogue comes from and what it may point at. Every value is a
// setting, from its environment variable, else from the data directory's lanternfall.conf, as
// the cloud save's settings are read:
//
//   content_url                   LANTERNFALL_CONTENT_URL          the content server's base
//                                                                  address, e.g. https://cdn.host
//   content_allow_loopback_http   LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP
//                                                                  "1": plain http: to this
//                                                                  machine is taken (a local
//                                                                  server while developing)
//   social_page_url               LANTERNFALL_SOCIAL_PAGE_URL      the publisher's social page
//
// Without a content address the window opens empty. Addresses in a downloaded catalogue are
// outside input: a picture is fetched only from an https: address (or http: to a loopback
// address when allowed), and only https: and market: links are opened.
#include <string>
#include <string_view>

namespace Tessaly::RecommendationGamesLink::Core {

struct GameLinkConfig {
    static constexpr std::string_view CataloguePath =
        "RecommendationGamesLink/Lanternfall/GameLink.json";

    std::string contentUrl;
    bool allowLoopbackHttp = false;
    std::string socialPageUrl;

    static GameLinkConfig Load();

    // The catalogue's address: the content address followed by CataloguePath; empty without a
    // content address.
    std::string CatalogueUrl() const;
    // Whether the game downloads from this address: https:, or http: to 127.0.0.1, ::1 or
    // localhost when allowLoopbackHttp is set. Addresses with a user name, blanks or control
    // characters are never taken.
    bool IsFetchable(std::string_view url) const;
};

}  // namespace Tessaly::RecommendationGamesLink::Core
