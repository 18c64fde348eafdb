/*
 * Turns downloaded catalogue text into GamesLinkData, or into nothing when it breaks a limit or a
 * type rule. Length and nesting are checked on the raw text before a JSON tree is built from it.
 * The field readers throw Malformed and Parse turns that into nullopt, so one badly typed entry
 * drops the whole catalogue.
 */
#include "services/gamelink/GamesLinkData.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Bytes.h"
#include "platform/storage/JsonLimits.h"

namespace Tessaly::RecommendationGamesLink::Core {
namespace {

using Json = nlohmann::json;

// A catalogue is three levels deep; a little room for fields this build does not know.
constexpr int MaxDepth = 8;

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Missing and null both come back as a null pointer, which lets each reader supply its own
// default. The result points into the parsed tree and is valid only as long as that is.
const Json* Field(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string ReadString(const Json& object, const char* name) {
    const Json* value = Field(object, name);
    if (!value) return {};
    if (!value->is_string()) throw Malformed(name);
    return value->get<std::string>();
}

LinkData ReadLink(const Json& object, const char* name) {
    const Json* value = Field(object, name);
    if (!value) return {};
    if (!value->is_object()) throw Malformed(name);
    return {ReadString(*value, "imageURL"), ReadString(*value, "linkAddress")};
}

// Whole numbers outside 32 bits become -1, which matches no tile size. Without the range checks
// 4294967296 would narrow to 0 and show as a normal tile.
std::int32_t ReadSize(const Json& object) {
    const Json* value = Field(object, "Size");
    if (!value) return MarketAppData::NormalSize;
    if (!value->is_number()) throw Malformed("Size");
    constexpr std::int32_t NotShown = -1;
    // Tested first because the library also counts unsigned values as integers, and
    // 18446744073709551615 read as a signed number would turn into -1.
    if (value->is_number_unsigned()) {
        const auto size = value->get<std::uint64_t>();
        return size <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(size)
                   : NotShown;
    }
    if (value->is_number_integer()) {
        const auto size = value->get<std::int64_t>();
        return size >= std::numeric_limits<std::int32_t>::min() &&
                       size <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(size)
                   : NotShown;
    }
    // Numbers written with a fraction end here, so even 1.0 does not give a big tile.
    return NotShown;
}

MarketAppData ReadEntry(const Json& entry) {
    if (!entry.is_object()) throw Malformed("datas");
    MarketAppData data;
    data.GooglePlay = ReadLink(entry, "GooglePlay");
    data.AppleAppStore = ReadLink(entry, "AppleAppStore");
    data.Size = ReadSize(entry);
    return data;
}

}  // namespace

std::optional<GamesLinkData> GamesLinkData::Parse(std::string_view json) {
    if (json.size() > MaxBytes ||
        !Platform::JsonLimits::NestingWithin(Platform::View(json), MaxDepth)) {
        return std::nullopt;
    }
    // The false makes the parser return a discarded value instead of throwing; the handler below
    // catches only Malformed.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    try {
        GamesLinkData data;
        // Without this field enable stays false, so the window shows its empty tile even when
        // there are entries.
        if (const Json* enable = Field(root, "enable")) {
            if (!enable->is_boolean()) return std::nullopt;
            data.enable = enable->get<bool>();
        }
        if (const Json* datas = Field(root, "datas")) {
            if (!datas->is_array() || datas->size() > MaxEntries) return std::nullopt;
            data.datas.reserve(datas->size());
            for (const Json& entry : *datas) data.datas.push_back(ReadEntry(entry));
        }
        return data;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

}  // namespace Tessaly::RecommendationGamesLink::Core
