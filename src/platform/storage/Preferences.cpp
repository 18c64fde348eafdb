#include "platform/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonLimits.h"
#include "platform/storage/StoreSettings.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// File: {"format": "lanternfall-preferences", "version": 1, "entries": {
//          "<key>": {"type": "Boolean", "value": true, "tag": "<Base64 HMAC>"} }}
struct State {
    std::filesystem::path directory;
    std::optional<Json> entries;
    Bytes key;
};

Bytes DeriveKey() {
    const std::string context = "lanternfall preferences\n" + Device::Identifier();
    const auto key = HmacSha256::Compute(View(StoreSettings::PreferencesSecret()), View(context));
    return Bytes(key.begin(), key.end());
}

Json ReadEntries(const std::filesystem::path& path) {
    try {
        std::error_code error;
        if (std::filesystem::file_size(path, error) > Preferences::MaxFileSize && !error) {
            Log::Warning(
                "the preferences file is larger than preferences can be; its values "
                "read as their defaults");
            return Json::object();
        }
        const auto bytes = AtomicFile::Read(path, Preferences::MaxFileSize);
        if (!bytes) return Json::object();
        Json root = JsonLimits::NestingWithin(*bytes, Preferences::MaxDepth)
                        ? Json::parse(bytes->begin(), bytes->end(), nullptr, false)
                        : Json(Json::value_t::discarded);
        if (root.is_object() && root.contains("entries") && root["entries"].is_object()) {
            return root["entries"];
        }
        Log::Warning("the preferences file is damaged; its values read as their defaults");
    } catch (const std::exception& error) {
        Log::Warning(error.what());
    }
    return Json::object();
}

State& Raw() {
    static State state;
    return state;
}

State& Current() {
    State& state = Raw();
    if (!state.entries || state.directory != DataDirectory::Path()) {
        state.directory = DataDirectory::Path();
        state.entries = ReadEntries(state.directory / Preferences::FileName);
        state.key = DeriveKey();
    }
    return state;
}

// What the tag covers: the key, the type and the value's text, so that a valid tag cannot be
// moved to another key or another type.
std::string Signed(std::string_view key, std::string_view type, const Json& value) {
    std::string text(key);
    text += '\0';
    text += type;
    text += '\0';
    text += value.dump();
    return text;
}

const Json* Verified(std::string_view key, std::string_view type) {
    State& state = Current();
    const auto it = state.entries->find(std::string(key));
    if (it == state.entries->end() || !it->is_object()) return nullptr;
    const Json& entry = *it;
    const auto storedType = entry.find("type");
    const auto value = entry.find("value");
    const auto tag = entry.find("tag");
    if (storedType == entry.end() || value == entry.end() || tag == entry.end() ||
        !storedType->is_string() || storedType->get_ref<const std::string&>() != type ||
        !tag->is_string()) {
        return nullptr;
    }
    const auto tagBytes = Base64::Decode(tag->get<std::string>());
    if (!tagBytes || !HmacSha256::Verify(state.key, View(Signed(key, type, *value)), *tagBytes)) {
        return nullptr;
    }
    return &*value;
}

void Put(std::string_view key, std::string_view type, Json value) {
    State& state = Current();
    const auto tag = HmacSha256::Compute(state.key, View(Signed(key, type, value)));
    (*state.entries)[std::string(key)] = Json{
        {"type", std::string(type)}, {"value", std::move(value)}, {"tag", Base64::Encode(tag)}};
}

}  // namespace

bool Preferences::GetBoolean(std::string_view key, bool defaultValue) {
    const Json* value = Verified(key, "Boolean");
    return value != nullptr && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::int32_t Preferences::GetInt32(std::string_view key, std::int32_t defaultValue) {
    const Json* value = Verified(key, "Int32");
    if (value == nullptr || !value->is_number_integer()) return defaultValue;
    const auto n = value->get<std::int64_t>();
    return n >= std::numeric_limits<std::int32_t>::min() &&
                   n <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(n)
               : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string defaultValue) {
    const Json* value = Verified(key, "String");
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

void Preferences::SetBoolean(std::string_view key, bool value) {
    Put(key, "Boolean", value);
}

void Preferences::SetInt32(std::string_view key, std::int32_t value) {
    Put(key, "Int32", value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Put(key, "String", std::move(value));
}

bool Preferences::HasKey(std::string_view key) {
    for (const char* type : {"Boolean", "Int32", "String"}) {
        if (Verified(key, type) != nullptr) return true;
    }
    return false;
}

void Preferences::DeleteKey(std::string_view key) {
    Current().entries->erase(std::string(key));
}

void Preferences::Save() {
    State& state = Current();
    const Json root = {
        {"format", "lanternfall-preferences"}, {"version", 1}, {"entries", *state.entries}};
    AtomicFile::EnsureDirectory(state.directory);
    AtomicFile::Replace(
        state.directory / FileName,
        View(root.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n"));
}

void Preferences::ForgetForTesting() {
    Raw().entries.reset();
}

}  // namespace Platform
