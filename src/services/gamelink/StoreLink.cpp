/*
 * Decides whether a link may leave the game, and opens it when it may. Open asks IsOpenable first,
 * and that accepts a printable https link or one from which MarketApplication can extract an
 * application id. A market link then goes to the store page together with a web address built from
 * that id, while an https link goes straight to the system.
 */
#include "services/gamelink/StoreLink.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/StorePage.h"
#include "platform/storage/DeploymentSettings.h"

namespace Tessaly::RecommendationGamesLink::Core {
namespace {

constexpr std::string_view MarketPrefix = "market://details?";

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithLower(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

// Refuses spaces, control characters and DEL; bytes from 0x80 up pass.
bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// An Android application id: two or more dot-separated parts, each a letter followed by
// letters, digits or underscores.
bool IsPackageName(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    std::size_t start = 0;
    // The bound includes the size itself, so a trailing dot yields one last empty part: "a.b." is
    // refused there, while "a.b" ends the loop with two parts.
    while (start <= id.size()) {
        const std::size_t dot = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, dot - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0])) ||
            !std::all_of(part.begin(), part.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            })) {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

}  // namespace

std::optional<std::string> StoreLink::MarketApplication(std::string_view link) {
    if (!StartsWithLower(link, MarketPrefix) || !Printable(link)) return std::nullopt;
    std::string_view query = link.substr(MarketPrefix.size());
    // Cuts off a fragment; without a '#' the whole query stays.
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The first id decides, even when it is malformed. For "hl=en&id=com.a.b" the first pair
        // is skipped and "com.a.b" is returned.
        if (pair.starts_with("id=")) {
            const std::string_view id = pair.substr(3);
            if (!IsPackageName(id)) return std::nullopt;
            return std::string(id);
        }
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return std::nullopt;
}

bool StoreLink::IsOpenable(std::string_view link) {
    // The scheme alone is 8 characters, so something must follow it.
    if (StartsWithLower(link, "https://")) return Printable(link) && link.size() > 8;
    return MarketApplication(link).has_value();
}

std::string StoreLink::Open(std::string_view link) {
    if (!IsOpenable(link)) {
        Platform::Log::Warning(
            "cross-promotion: a tile's link is not an https: or market: one; "
            "it was not opened");
        return {};
    }
    if (auto application = MarketApplication(link)) {
        return Platform::StorePage::Open(
            link, Platform::DeploymentSettings::StoreWebUrlFor(*application));
    }
    // IsOpenable passed and there is no application id, so this can only be an https link.
    return Platform::Device::OpenUrl(link) ? std::string(link) : std::string();
}

}  // namespace Tessaly::RecommendationGamesLink::Core
