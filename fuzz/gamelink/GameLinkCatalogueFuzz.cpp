// libFuzzer target: any bytes, as the cross-promotion catalogue the content server sends,
// through its reader and the store-link rules. A catalogue that was read must hold no more
// entries than the reader allows, and a link the rules call openable must be an https: page
// or a market: application page with a well-formed package name; a crash, a sanitizer
// report or an exception is a bug.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/gamelink/GamesLinkData.h"
#include "services/gamelink/StoreLink.h"

namespace {

using Tessaly::RecommendationGamesLink::Core::GamesLinkData;
using Tessaly::RecommendationGamesLink::Core::StoreLink;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "gamelink fuzz: %s\n", what.c_str());
    std::abort();
}

// A scheme is read without regard to case, as addresses are.
bool HasScheme(const std::string& link, std::string_view scheme) {
    if (link.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
    }
    return true;
}

void CheckLink(const std::string& link) {
    if (!StoreLink::IsOpenable(link)) return;
    const bool market = StoreLink::MarketApplication(link).has_value();
    if (!HasScheme(link, "https:") && !market) Fail("an openable link that is neither: " + link);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // The bytes as a link of their own, then as a whole catalogue.
        CheckLink(std::string(text.substr(0, 512)));
        const auto catalogue = GamesLinkData::Parse(text);
        if (!catalogue) return 0;
        if (catalogue->datas.size() > GamesLinkData::MaxEntries) Fail("too many entries read");
        if (size > GamesLinkData::MaxBytes) Fail("a catalogue over the size cap was read");
        for (const auto& entry : catalogue->datas) {
            CheckLink(entry.GooglePlay.linkAddress);
            CheckLink(entry.AppleAppStore.linkAddress);
        }
    } catch (const std::exception& error) {
        Fail(std::string("exception: ") + error.what());
    }
    return 0;
}
