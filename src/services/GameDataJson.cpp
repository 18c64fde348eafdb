/*
 * Converts the container of optional save files to one JSON object and back. Both directions walk
 * the same table of names and member pointers, so a field added there is written and read alike.
 * Reading checks each value and throws on the first bad one, so a half-filled container is never
 * returned.
 */
#include "services/GameDataJson.h"

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"

namespace Corvane::Utility {
namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;
using Container = DataManager::GameDataContainer;

// Write fills an ordered object by walking this table, so its order is the order of the keys in
// the text.
constexpr std::pair<const char*, std::optional<Platform::Bytes> Container::*> Fields[] = {
    {"autoSavedData", &Container::autoSavedData},
    {"chapterInitialData", &Container::chapterInitialData},
    {"collectibleItemData", &Container::collectibleItemData},
};

std::optional<Platform::Bytes> ReadBytes(const Json& value, const char* name) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) {
        throw Platform::DataError(std::string("the downloaded ") + name + " is not a byte array");
    }
    Platform::Bytes bytes;
    bytes.reserve(value.size());
    for (const Json& item : value) {
        // A number above the int64 range wraps to a negative one: 18446744073709551615 reads as -1
        // and is refused. So is 3.0, which the parser stores as a float.
        if (!item.is_number_integer() || item.get<std::int64_t>() < 0 ||
            item.get<std::int64_t>() > 255 ||
            (item.is_number_unsigned() && item.get<std::uint64_t>() > 255)) {
            throw Platform::DataError(std::string("the downloaded ") + name +
                                      " holds a value that is not a byte");
        }
        bytes.push_back(static_cast<std::uint8_t>(item.get<std::int64_t>()));
    }
    // A present file of zero bytes therefore comes back from a round trip as no file.
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace

std::string GameDataJson::Write(const Container& container) {
    Ordered json = Ordered::object();
    for (const auto& [name, field] : Fields) {
        const std::optional<Platform::Bytes>& bytes = container.*field;
        json[name] = bytes ? Ordered(*bytes) : Ordered::array();
    }
    return json.dump();
}

Container GameDataJson::Read(std::string_view text) {
    // The false turns parser exceptions off; malformed text comes back as a discarded value and is
    // reported as a DataError.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw Platform::DataError("the downloaded progress is not JSON");
    if (!json.is_object()) {
        throw Platform::DataError("the downloaded progress is not a set of save files");
    }
    Container container;
    for (const auto& [name, field] : Fields) {
        if (const auto it = json.find(name); it != json.end()) {
            container.*field = ReadBytes(*it, name);
        }
    }
    return container;
}

}  // namespace Corvane::Utility
