#pragma once
// Open fonts, one per (file, face, pixel size), kept until cleared: opening a face of the
// CJK collection costs milliseconds, and every size of a rich text needs its own. Each file
// is mapped into memory once and shared by its faces and sizes, since FreeType reading glyphs
// through a file stream costs a seek and a read per glyph.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace Platform {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be read or opened as a font (logged once per key).
    TTF_Font* Get(const std::filesystem::path& file, int face, int pixelSize);
    std::size_t Count() const { return _fonts.size(); }
    void Clear();

private:
    using Key = std::tuple<std::string, int, int>;
    class MappedFile;
    const MappedFile* File(const std::string& path);

    std::map<std::string, std::unique_ptr<MappedFile>> _files;
    std::map<Key, TTF_Font*> _fonts;
};

}  // namespace Platform
