/*
 * Turns a font manifest into an ordered list of font files that exist, and picks the face of a
 * file for a locale. Load checks the name, reads the JSON and passes its text and folder to Parse,
 * which drops unusable entries and keeps the order of the rest. FaceFor then works on a single
 * entry, trying the keys of LocaleLookupKeys from the most specific to the bare language.
 */
#include "platform/text/FontChain.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

// Takes both separators and skips empty parts, so "zh__TW" gives "zh" and "TW", and "-" gives
// nothing.
std::vector<std::string> SplitSubtags(std::string_view locale) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : locale) {
        if (c == '-' || c == '_') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

std::string Cased(std::string part, bool upperFirst, bool upperRest) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        // std::toupper and std::tolower are undefined for negative values, which a plain char may
        // hold.
        auto c = static_cast<unsigned char>(part[i]);
        bool upper = i == 0 ? upperFirst : upperRest;
        part[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return part;
}

// The script Chinese regions imply, so "zh-TW" finds the Traditional face.
std::string ChineseScriptOf(const std::string& region) {
    // The comparison is exact, so the region must already be upper-cased, as LocaleLookupKeys
    // does. Other regions imply no script.
    if (region == "TW" || region == "HK" || region == "MO") return "Hant";
    if (region == "CN" || region == "SG") return "Hans";
    return "";
}

void AddUnique(std::vector<std::string>& keys, std::string key) {
    for (const auto& k : keys)
        if (k == key) return;
    keys.push_back(std::move(key));
}

}  // namespace

std::vector<std::string> LocaleLookupKeys(std::string_view locale) {
    auto parts = SplitSubtags(locale);
    std::vector<std::string> keys;
    if (parts.empty()) return keys;
    std::string language = Cased(parts[0], false, false);
    std::string script, region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Subtags are told apart by length alone, and the first of each kind wins. Any other
        // length is ignored, so "es-419" gives only "es".
        if (parts[i].size() == 4 && script.empty())
            script = Cased(parts[i], true, false);
        else if (parts[i].size() == 2 && region.empty())
            region = Cased(parts[i], true, true);
    }
    // A script in the locale itself takes precedence over the implied one: "zh-Hans-TW" gives
    // "zh-TW", "zh-Hans", "zh".
    if (language == "zh" && script.empty()) script = ChineseScriptOf(region);
    if (!region.empty()) AddUnique(keys, language + "-" + region);
    if (!script.empty()) AddUnique(keys, language + "-" + script);
    AddUnique(keys, language);
    return keys;
}

int FontChainEntry::FaceFor(std::string_view locale) const {
    for (const auto& key : LocaleLookupKeys(locale)) {
        // Keys match exactly, so a manifest must spell them in the casing of LocaleLookupKeys:
        // "zh-tw" would never be found.
        auto found = faces.find(key);
        if (found != faces.end()) return found->second;
    }
    auto fallback = faces.find("default");
    // Without a "default" entry the first face, index 0, is used.
    return fallback != faces.end() ? fallback->second : 0;
}

std::shared_ptr<const FontChain> FontChain::Parse(std::string_view name, std::string_view json,
                                                  std::string_view directory) {
    // With exceptions switched off by the last argument, a syntax error comes back as a discarded
    // value.
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("fonts") ||
        !document["fonts"].is_array()) {
        Log::Warning("Font manifest " + std::string(name) + " is malformed");
        return nullptr;
    }
    auto chain = std::make_shared<FontChain>();
    chain->_name = std::string(name);
    for (const auto& item : document["fonts"]) {
        if (!item.is_object() || !item.contains("file") || !item["file"].is_string()) continue;
        FontChainEntry entry;
        entry.file = item["file"].get<std::string>();
        // File names are relative to the manifest's folder: "A.ttc" with the directory "Fonts"
        // becomes "Fonts/A.ttc".
        std::string resource =
            directory.empty() ? entry.file : std::string(directory) + "/" + entry.file;
        auto path = AssetDirectory::Resolve(resource);
        // A missing file costs only its own entry; the chain fails only if no entry is left.
        if (!path || !std::filesystem::is_regular_file(*path)) {
            Log::Warning("Font file " + resource + " of " + std::string(name) + " is missing");
            continue;
        }
        entry.path = *path;
        if (item.contains("faces") && item["faces"].is_object()) {
            // A face that is negative or not an integer is left out, so its locale falls back to a
            // less specific key or the default.
            for (const auto& [key, value] : item["faces"].items())
                if (value.is_number_integer() && value.get<int>() >= 0)
                    entry.faces[key] = value.get<int>();
        }
        chain->_entries.push_back(std::move(entry));
    }
    if (chain->_entries.empty()) {
        Log::Warning("Font " + std::string(name) + " has no usable font file");
        return nullptr;
    }
    return chain;
}

std::shared_ptr<const FontChain> FontChain::Load(std::string_view name) {
    // The name becomes part of a path, so it is checked before it is resolved.
    if (!AssetDirectory::IsSafeName(name)) {
        Log::Warning("Refused the font name " + std::string(name));
        return nullptr;
    }
    auto path = AssetDirectory::Resolve(std::string(name) + ".json");
    auto bytes = path ? ReadWholeFile(*path) : std::nullopt;
    if (!bytes) {
        Log::Warning("Font " + std::string(name) + " not found");
        return nullptr;
    }
    std::string directory;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        directory = std::string(name.substr(0, slash));
    // This view borrows from `bytes`, which stays alive until Parse returns.
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Parse(name, text, directory);
}

}  // namespace Platform
