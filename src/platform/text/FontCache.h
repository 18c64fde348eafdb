#pragma once
// Open fonts, one per (file, face, pixel size), kept until cleared: opening a face of the
// CJK collection costs milliseconds, and every size of a rich text needs its own.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace Platform {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened as a font (logged once per key).
    TTF_Font* Get(const std::filesystem::path& file, int face, int pixelSize);
    std::size_t Count() const { return _fonts.size(); }
    void Clear();

private:
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, TTF_Font*> _fonts;
};

}  // namespace Platform
