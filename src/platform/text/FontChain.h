#pragma once
// A font resource: the manifest Fonts/<name>.json naming font files in the order they are
// tried for a character, with the face of a collection to use per locale.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct FontChainEntry {
    std::string file;                  // as the manifest names it, e.g. "NotoSansCJK-Bold.ttc"
    std::filesystem::path path;        // resolved below the asset directory
    std::map<std::string, int> faces;  // locale -> face index; "default" when none matches

    int FaceFor(std::string_view locale) const;
};

class FontChain {
public:
    // Reads the manifest of a font resource; null when the name is unsafe, the manifest is
    // missing or malformed, or none of its files exists (all logged).
    static std::shared_ptr<const FontChain> Load(std::string_view name);
    // Parses manifest text; `directory` is the resource folder its file names are below.
    static std::shared_ptr<const FontChain> Parse(std::string_view name, std::string_view json,
                                                  std::string_view directory);

    const std::string& Name() const { return _name; }
    const std::vector<FontChainEntry>& Entries() const { return _entries; }

private:
    std::string _name;
    std::vector<FontChainEntry> _entries;
};

// The keys a locale is looked up under, most specific first: "zh-TW" gives "zh-TW",
// "zh-Hant", "zh". Language subtags are lower-cased, scripts title-cased, regions upper-cased.
std::vector<std::string> LocaleLookupKeys(std::string_view locale);

}  // namespace Platform
