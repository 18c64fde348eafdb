#pragma once
// One texture per surface for a renderer. A surface's pixels do not change once shown, so
// its texture is made once and dropped when the last owner of the surface lets it go.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/core/Surface.h"

namespace Platform {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The surface's texture, made on first use; null for a null surface or when the
    // renderer cannot make one (logged once per surface).
    SDL_Texture* Get(const SurfacePtr& surface);
    // Frees the textures of surfaces that are gone; the painter calls it once a frame.
    std::size_t DropUnused();
    void Clear();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* _renderer;
    // Keyed by address; the weak pointer tells a live surface from a new one at a reused address.
    std::unordered_map<const SDL_Surface*, Entry> _entries;
};

}  // namespace Platform
