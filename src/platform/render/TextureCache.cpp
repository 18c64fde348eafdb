/*
 * Turns surfaces into something that can be drawn and keeps the result, either as an SDL texture
 * or as converted pixels. Whole pictures sit in one map keyed by surface address, scaled parts in
 * another keyed by address, area and size, and both lookups compare the stored weak pointer before
 * reusing an entry. Scaled copies are also counted in bytes and stamped with a frame number that
 * the once-a-frame cleanup advances, and eviction goes by those two values. Textures are raw
 * pointers freed here, so the renderer must still exist when the cache is cleared or destroyed.
 */
#include "platform/render/TextureCache.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Compositor.h"

namespace Platform {
namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* pixels) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
    }
    return texture;
}

// The area scaled to the size with SDL's bilinear stretch, on 32-bit pixels, in `format`
// (or the source's own when it is 32-bit and no format is asked for).
SurfacePtr ScaledPixels(SDL_Surface* source, const PixelRect& area, int width, int height,
                        Uint32 format) {
    // Owns the converted copy until the function returns, because `source` may point into it
    // during the stretch.
    SurfacePtr converted;
    // The linear stretch takes only 32-bit pixels and needs both surfaces in one format. A 24-bit
    // source with no format asked for therefore goes through RGBA32, while a 32-bit one skips the
    // conversion.
    if (format == 0 && source->format->BytesPerPixel != 4) format = SDL_PIXELFORMAT_RGBA32;
    if (format != 0 && source->format->format != format) {
        converted = AdoptSurface(SDL_ConvertSurfaceFormat(source, format, 0));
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

// Bytes of a scaled copy's 32-bit pixels, as a texture or as a prepared surface.
std::size_t PixelBytes(int width, int height) {
    // Widened before multiplying, so the product is not computed in int. A 200 x 100 copy counts
    // 80,000 bytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

TextureCache::~TextureCache() {
    // The maps would drop their texture pointers without destroying them, so they are released
    // first.
    Clear();
}

// Folds in the same fields the key's equality compares, so equal keys hash alike. A field added to
// the key belongs here too, or copies differing only in it would share a bucket.
std::size_t TextureCache::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>()(k.surface);
    for (int v : {k.area.x, k.area.y, k.area.width, k.area.height, k.width, k.height})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// Leaves the entry empty but in its map, and the nulled pointer makes a second release do nothing.
void TextureCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.prepared.reset();
}

// An entry can hold a texture and prepared pixels at once and is charged for each: 100 x 50 in
// both forms counts 40,000 bytes. The entry's own sum lets a release take back exactly what was
// added.
void TextureCache::Charge(ScaledEntry& entry, std::size_t bytes) {
    entry.bytes += bytes;
    _scaledBytes += bytes;
}

void TextureCache::Release(ScaledEntry& entry) {
    // The cast selects the overload for the base type; without it this would call itself forever.
    Release(static_cast<Entry&>(entry));
    _scaledBytes -= entry.bytes;
    entry.bytes = 0;
}

TextureCache::Entry& TextureCache::EntryFor(const SurfacePtr& surface) {
    auto it = _entries.find(surface.get());
    // An expired owner locks to null and a reused address locks to nothing equal to `surface`, so
    // either case discards the old entry. Release has to come before the erase, which would lose
    // the texture.
    if (it != _entries.end() && it->second.surface.lock() != surface) {
        Release(it->second);
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) it = _entries.emplace(surface.get(), Entry{surface}).first;
    return it->second;
}

SDL_Texture* TextureCache::Get(const SurfacePtr& surface) {
    if (!surface) return nullptr;
    Entry& entry = EntryFor(surface);
    if (!entry.texture && !entry.failed) {
        entry.texture = MakeTexture(_renderer, surface.get());
        // Set together with the texture, so after a failure later calls return null without trying
        // or logging again.
        entry.failed = entry.texture == nullptr;
    }
    return entry.texture;
}

const SDL_Surface* TextureCache::Prepared(const SurfacePtr& surface) {
    // Without a format there is nothing to convert to, and returning here also leaves the map
    // untouched.
    if (!surface || _preparedFormat == 0) return nullptr;
    Entry& entry = EntryFor(surface);
    if (!entry.prepared && !entry.failed) {
        entry.prepared = AdoptSurface(SDL_ConvertSurfaceFormat(surface.get(), _preparedFormat, 0));
        if (entry.prepared) Compositor::MarkOpaque(*entry.prepared);
        if (!entry.prepared) {
            entry.failed = true;
            Log::Warning(std::string("cannot prepare a picture: ") + SDL_GetError());
        }
    }
    return entry.prepared.get();
}

TextureCache::ScaledEntry& TextureCache::ScaledFor(const SurfacePtr& surface, const PixelRect& area,
                                                   int width, int height) {
    // Area and size are part of the key, so one picture drawn at two sizes has two entries, each
    // with its own bytes and age.
    const ScaledKey key{surface.get(), area, width, height};
    auto it = _scaled.find(key);
    if (it != _scaled.end() && it->second.surface.lock() != surface) {
        Release(it->second);
        _scaled.erase(it);
        it = _scaled.end();
    }
    if (it == _scaled.end()) it = _scaled.emplace(key, ScaledEntry{{surface}}).first;
    // Stamped on a hit as well as on a new entry, since eviction reads this as the last time the
    // copy was wanted.
    it->second.lastUse = _frame;
    return it->second;
}

SDL_Texture* TextureCache::Scaled(const SurfacePtr& surface, const PixelRect& area, int width,
                                  int height) {
    // Refused before the lookup, so an empty area or size never gets an entry.
    if (!surface || width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0)
        return nullptr;
    ScaledEntry& entry = ScaledFor(surface, area, width, height);
    if (!entry.texture && !entry.failed) {
        if (SurfacePtr pixels = ScaledPixels(surface.get(), area, width, height, 0))
            entry.texture = MakeTexture(_renderer, pixels.get());
        // Covers both ways to fail: the pixels could not be scaled, or the renderer refused the
        // texture. Only a texture that exists is charged.
        entry.failed = entry.texture == nullptr;
        if (entry.texture) Charge(entry, PixelBytes(width, height));
    }
    return entry.texture;
}

// Textures do not depend on this format and stay. Pointers handed out earlier for prepared pixels
// dangle once the format changes.
void TextureCache::SetPreparedFormat(Uint32 format) {
    if (format == _preparedFormat) return;
    _preparedFormat = format;
    for (auto& [key, entry] : _entries) entry.prepared.reset();
    for (auto& [key, entry] : _scaled) {
        if (!entry.prepared) continue;
        entry.prepared.reset();
        // Only the prepared share is taken back, as a texture in the same entry still counts: 100
        // x 50 held in both forms goes from 40,000 to 20,000 bytes.
        const std::size_t bytes = PixelBytes(key.width, key.height);
        entry.bytes -= bytes;
        _scaledBytes -= bytes;
    }
}

const SDL_Surface* TextureCache::PreparedScaled(const SurfacePtr& surface, const PixelRect& area,
                                                int width, int height) {
    if (!surface || _preparedFormat == 0 || width <= 0 || height <= 0 || area.width <= 0 ||
        area.height <= 0)
        return nullptr;
    ScaledEntry& entry = ScaledFor(surface, area, width, height);
    if (!entry.prepared && !entry.failed) {
        entry.prepared = ScaledPixels(surface.get(), area, width, height, _preparedFormat);
        entry.failed = entry.prepared == nullptr;
        if (entry.prepared) {
            Compositor::MarkOpaque(*entry.prepared);
            Charge(entry, PixelBytes(width, height));
        } else {
            Log::Warning(std::string("cannot scale a picture: ") + SDL_GetError());
        }
    }
    return entry.prepared.get();
}

void TextureCache::DropScaledOverBudget() {
    while (_scaledBytes > ScaledBudget && !_scaled.empty()) {
        // Each round scans the whole map for the smallest stamp. If even that entry was drawn last
        // frame, so were the others, and the loop can stop over budget.
        auto oldest = _scaled.begin();
        for (auto it = _scaled.begin(); it != _scaled.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        // What the last frame drew stays, whatever the budget.
        if (oldest->second.lastUse + 1 >= _frame) break;
        Release(oldest->second);
        _scaled.erase(oldest);
    }
}

std::size_t TextureCache::DropUnused() {
    // Advanced before anything is dropped, so copies drawn since the last call are exactly one
    // behind. Going from 7 to 8, a stamp of 7 is kept and a stamp of 6 may go.
    ++_frame;
    std::size_t dropped = 0;
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (it->second.surface.expired()) {
            Release(it->second);
            it = _scaled.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the dead surfaces' copies are gone, so live ones are evicted only if the rest is
    // still too much.
    DropScaledOverBudget();
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.surface.expired()) {
            Release(it->second);
            it = _entries.erase(it);
            // Counts whole-picture entries only; dropped scaled copies are not in the result.
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void TextureCache::Clear() {
    for (auto& [key, entry] : _entries) Release(entry);
    _entries.clear();
    for (auto& [key, entry] : _scaled) Release(entry);
    _scaled.clear();
    _scaledBytes = 0;
}

}  // namespace Platform
