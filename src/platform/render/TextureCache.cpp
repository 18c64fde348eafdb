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

std::size_t TextureCache::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>()(k.surface);
    for (int v : {k.area.x, k.area.y, k.area.width, k.area.height, k.width, k.height})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

namespace {

// The area scaled to the size with SDL's bilinear stretch, on 32-bit pixels.
SurfacePtr ScaledPixels(SDL_Surface* source, const PixelRect& area, int width, int height) {
    SurfacePtr converted;
    if (source->format->BytesPerPixel != 4) {
        converted = AdoptSurface(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return nullptr;
        source = converted.get();
    }
    SurfacePtr scaled =
        AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
    if (!scaled) return nullptr;
    SDL_Rect from{area.x, area.y, area.width, area.height};
    if (SDL_SoftStretchLinear(source, &from, scaled.get(), nullptr) != 0) return nullptr;
    return scaled;
}

}  // namespace

SDL_Texture* TextureCache::Scaled(const SurfacePtr& surface, const PixelRect& area, int width,
                                  int height) {
    if (!surface || width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0)
        return nullptr;
    const ScaledKey key{surface.get(), area, width, height};
    auto it = _scaled.find(key);
    if (it != _scaled.end()) {
        if (it->second.surface.lock() == surface) {
            it->second.lastUse = _frame;
            return it->second.texture;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        _scaledBytes -= it->second.bytes;
        _scaled.erase(it);
    }
    SDL_Texture* texture = nullptr;
    if (SurfacePtr pixels = ScaledPixels(surface.get(), area, width, height)) {
        texture = SDL_CreateTextureFromSurface(_renderer, pixels.get());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (!texture) Log::Warning(std::string("cannot make a scaled texture: ") + SDL_GetError());
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    _scaled[key] = ScaledEntry{surface, texture, bytes, _frame};
    _scaledBytes += bytes;
    return texture;
}

void TextureCache::DropScaledOverBudget() {
    while (_scaledBytes > ScaledBudget && !_scaled.empty()) {
        auto oldest = _scaled.begin();
        for (auto it = _scaled.begin(); it != _scaled.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        // What the frame being drawn uses stays, whatever the budget.
        if (oldest->second.lastUse + 1 >= _frame) break;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        _scaledBytes -= oldest->second.bytes;
        _scaled.erase(oldest);
    }
}

std::size_t TextureCache::DropUnused() {
    ++_frame;
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->second.surface.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            _scaledBytes -= it->second.bytes;
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
    DropScaledOverBudget();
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
    for (auto& [key, entry] : _scaled) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _scaled.clear();
    _scaledBytes = 0;
}

}  // namespace Platform
