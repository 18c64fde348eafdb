#pragma once
// What the painter draws a surface with, kept per surface: a texture for the SDL renderer,
// or the surface's pixels prepared in the target's channel order for the compositor. A
// surface's pixels do not change once shown, so each is made once and dropped when the last
// owner of the surface lets it go.
//
// A part of a surface drawn larger or smaller is kept scaled to the whole pixels it covers,
// so that every copy is pixel for pixel: a frame that redraws only a changed part of the
// screen then gets exactly the pixels a whole redraw gets there, which a copy scaled on the
// fly and cut by the redrawn part does not (it samples the picture from another phase).
// Kept while drawn, least recently drawn dropped first past a budget of pixels.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/Geometry.h"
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
    // A texture of the surface's `area` scaled to width x height pixels, made on first use.
    SDL_Texture* Scaled(const SurfacePtr& surface, const PixelRect& area, int width, int height);

    // The pixel format the compositor takes pictures in (0 until a painter sets one);
    // setting another drops what was prepared.
    void SetPreparedFormat(Uint32 format);
    // The surface's pixels in the prepared format, and a part of them scaled.
    const SDL_Surface* Prepared(const SurfacePtr& surface);
    const SDL_Surface* PreparedScaled(const SurfacePtr& surface, const PixelRect& area, int width,
                                      int height);

    // Frees what was made for surfaces that are gone, and scaled pictures past the budget;
    // the painter calls it once a frame.
    std::size_t DropUnused();
    void Clear();
    std::size_t Size() const { return _entries.size(); }
    std::size_t ScaledCount() const { return _scaled.size(); }
    // Bytes of scaled pixels kept before the least recently drawn go.
    static constexpr std::size_t ScaledBudget = 32u << 20;

private:
    struct Entry {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
        SurfacePtr prepared;
        bool failed = false;  // remembered, so a bad surface costs one attempt
    };
    struct ScaledKey {
        const SDL_Surface* surface;
        PixelRect area;
        int width;
        int height;
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry : Entry {
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    Entry& EntryFor(const SurfacePtr& surface);
    ScaledEntry& ScaledFor(const SurfacePtr& surface, const PixelRect& area, int width, int height);
    void Release(Entry& entry);
    void Release(ScaledEntry& entry);
    // Counts a scaled copy just made against the budget.
    void Charge(ScaledEntry& entry, std::size_t bytes);
    void DropScaledOverBudget();

    SDL_Renderer* _renderer;
    Uint32 _preparedFormat = 0;
    // Keyed by address; the weak pointer tells a live surface from a new one at a reused address.
    std::unordered_map<const SDL_Surface*, Entry> _entries;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> _scaled;
    std::size_t _scaledBytes = 0;
    std::uint64_t _frame = 0;
};

}  // namespace Platform
