/*
 * Keeps one process-wide JSON object and answers typed reads from it. A load replaces the object
 * and raises the generation whether or not it succeeds. The typed getters resolve a dotted key,
 * check the value's form and convert it, or return the caller's fallback. A missing key falls back
 * silently, while a wrong form is also logged. Before a first load the object is empty, so reads
 * yield their fallbacks.
 */
#include "platform/ui/LayoutValues.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

struct Store {
    nlohmann::json values = nlohmann::json::object();
    // Keys already warned about. std::less<> lets a string_view be looked up without building a
    // string.
    std::set<std::string, std::less<>> reported;
    unsigned generation = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Takes #RRGGBB or #RRGGBBAA in either letter case; color is written only once every digit has
// passed. Alpha stays 255 when only six digits are given.
bool ParseHexColor(std::string_view text, Color& color) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs and i + 1 skips the '#': in "#FF8000", i = 0, 2, 4 reads FF, 80, 00
    // into bytes 0 to 2 as 255, 128, 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int byte = 0;
        for (char ch : text.substr(i + 1, 2)) {
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + digit;
        }
        bytes[i / 2] = byte;
    }
    color = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

bool AllNumbers(const nlohmann::json& array) {
    for (const auto& item : array)
        if (!item.is_number()) return false;
    return true;
}

}  // namespace

bool LayoutValues::Load() {
    return LoadFile(AssetDirectory::Root() / FileName);
}

bool LayoutValues::LoadFile(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        Log::Info("Layout values: no " + path.string() + ", using the built-in values");
        TheStore().values = nlohmann::json::object();
        ++TheStore().generation;
        return false;
    }
    return LoadText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool LayoutValues::LoadText(std::string_view jsonText) {
    Store& store = TheStore();
    store.values = nlohmann::json::object();
    store.reported.clear();
    ++store.generation;
    // The false turns parse exceptions off, so bad text comes back as a discarded value; the store
    // was emptied above and stays empty then.
    nlohmann::json parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Layout values: the file is not a JSON object; using the built-in values");
        return false;
    }
    store.values = std::move(parsed);
    return true;
}

// Walks one object level per dotted part and returns null where a part is missing or its holder is
// not an object. An empty key yields the whole store. The pointer leads into the store, so it must
// not be kept across a load or a test change.
const nlohmann::json* LayoutValues::Lookup(std::string_view key) {
    const nlohmann::json* node = &TheStore().values;
    while (!key.empty()) {
        std::size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

void LayoutValues::ReportWrongForm(std::string_view key, const char* expected) {
    Store& store = TheStore();
    // Getters may run every frame, so a key is warned about once until LoadText or ResetForTests
    // clears the set.
    if (store.reported.contains(key)) return;
    store.reported.emplace(key);
    Log::Warning("Layout values: " + std::string(key) + " is not " + expected +
                 "; using the built-in value");
}

bool LayoutValues::Has(std::string_view key) {
    return Lookup(key) != nullptr;
}

const nlohmann::json* LayoutValues::Find(std::string_view key) {
    return Lookup(key);
}

unsigned LayoutValues::Generation() {
    return TheStore().generation;
}

// Array components are taken as they are, with no clamping to 0 to 1. On failure color keeps its
// old value.
bool LayoutValues::ParseColor(const nlohmann::json& value, Platform::Color& color) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4) && AllNumbers(value)) {
        color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f};
        return true;
    }
    return value.is_string() && ParseHexColor(value.get_ref<const std::string&>(), color);
}

bool LayoutValues::ParseVector(const nlohmann::json& value, Vec2& vector) {
    if (!value.is_array() || value.size() != 2 || !AllNumbers(value)) return false;
    vector = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

float LayoutValues::Float(std::string_view key, float fallback) {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    if (!value->is_number()) {
        ReportWrongForm(key, "a number");
        return fallback;
    }
    return value->get<float>();
}

int LayoutValues::Int(std::string_view key, int fallback) {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    if (value->is_number()) {
        double number = value->get<double>();
        // Accepts 12 and 12.0 but not 12.5. The range is tested while the number is still a
        // double, because casting one that int cannot hold is undefined behaviour.
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    ReportWrongForm(key, "a whole number");
    return fallback;
}

Color LayoutValues::Color(std::string_view key, Platform::Color fallback) {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    Platform::Color color;
    if (ParseColor(*value, color)) return color;
    ReportWrongForm(key, "a colour ([r, g, b, a] or \"#RRGGBBAA\")");
    return fallback;
}

Vec2 LayoutValues::Vector(std::string_view key, Vec2 fallback) {
    const nlohmann::json* value = Lookup(key);
    if (!value) return fallback;
    Vec2 vector;
    if (ParseVector(*value, vector)) return vector;
    ReportWrongForm(key, "a vector [x, y]");
    return fallback;
}

std::string LayoutValues::String(std::string_view key, std::string_view fallback) {
    const nlohmann::json* value = Lookup(key);
    if (!value) return std::string(fallback);
    if (!value->is_string()) {
        ReportWrongForm(key, "a string");
        return std::string(fallback);
    }
    return value->get<std::string>();
}

void LayoutValues::SetForTests(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &TheStore().values;
    while (true) {
        std::size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        // Anything on the path that is not an object is replaced by one, so setting "A.b" after
        // "A" = 5 discards the 5.
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            ++TheStore().generation;
            return;
        }
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

void LayoutValues::ResetForTests() {
    TheStore().values = nlohmann::json::object();
    TheStore().reported.clear();
    ++TheStore().generation;
}

}  // namespace Platform
