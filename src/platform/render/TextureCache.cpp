#include "platform/render/TextureCache.h"

#include <string>

#include "platform/core/Log.h"

namespace Platform {

TextureCache::~TextureCache() {
    Clear();
}

SDL_Texture* TextureCache::Get(const SurfacePtr& surface) {
    if (!surface) return nullptr;
    auto it = _entries.find(surface.get());
    if (it != _entries.end()) {
        if (it->second.surface.lock() == surface) return it->second.texture;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        _entries.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
    }
    // A failure is remembered too, so a bad surface costs one attempt, not one a frame.
    _entries[surface.get()] = Entry{surface, texture};
    return texture;
}

std::size_t TextureCache::DropUnused() {
    std::size_t dropped = 0;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.surface.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void TextureCache::Clear() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
}

}  // namespace Platform
