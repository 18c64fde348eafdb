#include "services/gamelink/GameLinkConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/storage/DeploymentSettings.h"
#include "services/ServiceSetting.h"

namespace Tessaly::RecommendationGamesLink::Core {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of an address after its "scheme://", without its port; empty when it carries a
// user name (a way to make one host look like another) or has no host.
std::string HostOf(std::string_view afterScheme) {
    const std::size_t end = afterScheme.find_first_of("/?#");
    std::string_view authority = afterScheme.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return {};
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return {};
        return Lower(authority.substr(0, close + 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

}  // namespace

GameLinkConfig GameLinkConfig::Load() {
    GameLinkConfig config;
    config.contentUrl = ServiceSetting("LANTERNFALL_CONTENT_URL", "content_url").value_or("");
    // Read as the game's other switches are read; anything but an "on" word leaves it off.
    const std::string loopback =
        ServiceSetting("LANTERNFALL_CONTENT_ALLOW_LOOPBACK_HTTP", "content_allow_loopback_http")
            .value_or("");
    config.allowLoopbackHttp = Platform::DeploymentSettings::ParseSwitch(loopback).value_or(false);
    config.socialPageUrl =
        ServiceSetting("LANTERNFALL_SOCIAL_PAGE_URL", "social_page_url").value_or("");
    return config;
}

std::string GameLinkConfig::CatalogueUrl() const {
    std::string base = contentUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    return base + "/" + std::string(CataloguePath);
}

bool GameLinkConfig::IsFetchable(std::string_view url) const {
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f || c == '\\';
    });
    if (!clean || url.size() > 4096) return false;
    const std::string lower = Lower(url.substr(0, 8));
    if (lower.starts_with("https://")) return !HostOf(url.substr(8)).empty();
    if (!allowLoopbackHttp || !lower.starts_with("http://")) return false;
    const std::string host = HostOf(url.substr(7));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace Tessaly::RecommendationGamesLink::Core
