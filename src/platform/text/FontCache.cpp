#include "platform/text/FontCache.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Platform {

FontCache::FontCache() {
    // SDL_ttf counts its initialisations, so each cache holds one and gives it back.
    if (TTF_Init() != 0) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
    Clear();
    TTF_Quit();
}

TTF_Font* FontCache::Get(const std::filesystem::path& file, int face, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    Key key{file.string(), face, pixelSize};
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, face);
    if (!font)
        Log::Warning("Cannot open font " + file.string() + " face " + std::to_string(face) + ": " +
                     TTF_GetError());
    _fonts.emplace(key, font);
    return font;
}

void FontCache::Clear() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    _fonts.clear();
}

}  // namespace Platform
