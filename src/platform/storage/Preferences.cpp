#include "platform/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonLimits.h"
#include "platform/storage/StoreSettings.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// File: {"format": "<program>-preferences", "version": 1, "entries": {
//          "<key>": {"type": "Boolean", "value": true, "tag": "<Base64 HMAC>"} }}
struct State {
    std::filesystem::path directory;
    std::optional<Json> entries;
    Bytes key;
    // The file on disk could neither be read nor kept aside: Save() must not write over it.
    bool inMemoryOnly = false;
};

Bytes DeriveKey() {
    const std::string context = AppIdentity::Get().preferencesKeyContext + Device::Identifier();
    const auto key = HmacSha256::Compute(View(StoreSettings::PreferencesSecret()), View(context));
    return Bytes(key.begin(), key.end());
}

// The entries of a preferences file, or nullopt when its bytes are not a preferences file
// (damaged, or larger or deeper than preferences can be, which is not parsed at all). A read
// that fails is a FileError.
std::optional<Json> ParseEntries(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > Preferences::MaxFileSize && !error) {
        return std::nullopt;
    }
    const auto bytes = AtomicFile::Read(path, Preferences::MaxFileSize);
    if (!bytes) return Json::object();
    if (!JsonLimits::NestingWithin(*bytes, Preferences::MaxDepth)) return std::nullopt;
    Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (root.is_object() && root.contains("entries") && root["entries"].is_object()) {
        return std::move(root["entries"]);
    }
    return std::nullopt;
}

// Reads the file into `state`. Damaged bytes are kept aside, as damaged save files are, and
// the values read as their defaults; a file that cannot be read, or not be kept aside, stays
// as it is and this run does not save over it.
void Load(State& state) {
    const std::filesystem::path path = state.directory / Preferences::FileName;
    state.inMemoryOnly = false;
    std::optional<Json> entries;
    try {
        entries = ParseEntries(path);
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()) +
                   "; the preferences read as their defaults and are not saved this run");
        state.entries = Json::object();
        state.inMemoryOnly = true;
        return;
    }
    state.entries = entries ? std::move(*entries) : Json::object();
    if (entries) return;
    try {
        const std::string keptAs = AtomicFile::MoveAside(path);
        Log::Warning(std::string(Preferences::FileName) + " is damaged; kept as " + keptAs +
                     ", its values read as their defaults");
    } catch (const std::exception& error) {
        std::error_code ignored;
        state.inMemoryOnly =
            std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
        Log::Error(std::string(Preferences::FileName) + " is damaged and could not be set aside: " +
                   error.what() + (state.inMemoryOnly ? "; it is not saved over this run" : ""));
    }
}

State& Raw() {
    static State state;
    return state;
}

State& Current() {
    State& state = Raw();
    if (!state.entries || state.directory != DataDirectory::Path()) {
        state.directory = DataDirectory::Path();
        Load(state);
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
    if (state.inMemoryOnly) return;  // reported when the file was read
    const Json root = {{"format", AppIdentity::Get().preferencesFormat},
                       {"version", 1},
                       {"entries", *state.entries}};
    AtomicFile::EnsureDirectory(state.directory);
    AtomicFile::Replace(
        state.directory / FileName,
        View(root.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n"));
}

void Preferences::ForgetForTests() {
    Raw().entries.reset();
}

}  // namespace Platform
