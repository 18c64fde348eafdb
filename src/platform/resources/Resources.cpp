/*
 * Turns resource names into cached objects, either at once or through queued loads. A synchronous
 * load builds a key from kind and name, looks in the cache, finds and reads the file, makes the
 * resource and stores it. An asynchronous one looks the file up during the call, leaves the
 * reading to a worker and joins the pending list, where Poll() advances it until it reports that
 * it has ended. Cache, pending list and warning record sit in one unlocked static object, so
 * workers only deliver bytes and everything else belongs on the main thread.
 */
#include "platform/resources/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceLoads.h"
#include "platform/routine/FrameLoop.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

using Extensions = std::span<const std::string_view>;
constexpr std::array<std::string_view, 3> PictureExtensions{".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> SoundExtensions{".ogg", ".wav"};
constexpr std::array<std::string_view, 1> ClipExtensions{".json"};

struct Cache {
    // The type is erased here, so the kind at the front of the key is the only record of what an
    // entry points to.
    std::unordered_map<std::string, std::shared_ptr<const void>> entries;
    // Keys already warned about. Only Clear() empties this, so a file that appears later loads
    // normally, but a repeated miss stays silent.
    std::unordered_set<std::string> reportedMissing;
    std::vector<std::unique_ptr<PendingLoad>> pending;
    bool completeOnNextPoll = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The kind keeps equal names apart: picture "A" is cached as "sprite:A" and as "texture:A", two
// separate objects.
std::string Key(std::string_view kind, std::string_view name) {
    std::string key(kind);
    key += ':';
    key += name;
    return key;
}

void ReportMissing(const std::string& key) {
    if (TheCache().reportedMissing.insert(key).second) Log::Warning("Resource not found: " + key);
}

bool HasExtension(std::string_view name, Extensions extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view ext) { return name.ends_with(ext); });
}

// A name that already ends in a known extension is tried as it stands first, then with each
// extension added in list order. "A" tries A.png, A.jpg and A.jpeg; "A.png" tries itself and then
// A.png.png. With the error code overload, a file system error counts as not found instead of
// throwing.
std::optional<fs::path> FindFile(std::string_view name, Extensions extensions) {
    if (!AssetDirectory::IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    if (HasExtension(name, extensions)) {
        auto path = AssetDirectory::Resolve(name);
        if (path && fs::is_regular_file(*path, ec)) return path;
    }
    for (std::string_view ext : extensions) {
        auto path = AssetDirectory::Resolve(std::string(name) + std::string(ext));
        if (path && fs::is_regular_file(*path, ec)) return path;
    }
    return std::nullopt;
}

// T must be the type that was stored under this kind of key, because the casts check nothing at
// run time. The const cast is needed since entries are held as const void while T may be mutable.
template <class T>
std::shared_ptr<T> Cached(const std::string& key) {
    auto& entries = TheCache().entries;
    auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    return std::static_pointer_cast<T>(std::const_pointer_cast<void>(found->second));
}

// Null is never cached, so a failed load is tried again on the next call. emplace leaves an
// existing entry alone but the argument is still returned, so callers look in the cache first;
// otherwise two objects could go by one name.
template <class Ptr>
Ptr Store(const std::string& key, Ptr resource) {
    if (resource) TheCache().entries.emplace(key, resource);
    return resource;
}

SurfacePtr DecodeSurface(ByteView bytes, const std::string& name) {
    // SDL takes the size as an int, so anything above INT_MAX must be turned away before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    // SDL reads straight from this memory without copying it, so the bytes must stay alive until
    // decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, also when decoding fails, so there is nothing to close
    // here.
    SurfacePtr decoded = AdoptSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!decoded) {
        Log::Warning("Picture " + name + " could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    // One pixel format for everything the renderer gets, whatever the file held.
    return AdoptSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The loads of one kind: how it is found, keyed and made from the file's bytes.
struct SpriteKind {
    using Ptr = SpritePtr;
    static constexpr std::string_view Name = "sprite";
    static Extensions Exts() { return PictureExtensions; }
    static Ptr Make(const std::string& name, ByteView bytes) {
        return MakeSprite(name, DecodeSurface(bytes, name));
    }
};

struct TextureKind {
    using Ptr = SurfacePtr;
    static constexpr std::string_view Name = "texture";
    static Extensions Exts() { return PictureExtensions; }
    static Ptr Make(const std::string& name, ByteView bytes) { return DecodeSurface(bytes, name); }
};

struct AudioKind {
    using Ptr = AudioClipPtr;
    static constexpr std::string_view Name = "audio";
    static Extensions Exts() { return SoundExtensions; }
    static Ptr Make(const std::string& name, ByteView bytes) {
        // The clip gets its own copy, as the view is only borrowed from the read. Nothing is
        // decoded here, so a damaged sound file is not noticed at this point.
        return std::make_shared<const AudioClip>(name, Bytes(bytes.begin(), bytes.end()));
    }
};

template <class Kind>
typename Kind::Ptr LoadSync(std::string_view name) {
    const std::string key = Key(Kind::Name, name);
    using T = typename Kind::Ptr::element_type;
    if (auto cached = Cached<T>(key)) return cached;
    auto path = FindFile(name, Kind::Exts());
    std::optional<Bytes> bytes;
    if (path) bytes = ReadWholeFile(*path);
    // Covers both a file that was not found and one that could not be read. A file that was read
    // but not decoded passes on to Make and comes back as null, uncached.
    if (!bytes) {
        ReportMissing(key);
        return nullptr;
    }
    return Store(key, Kind::Make(std::string(name), *bytes));
}

// One file read on a worker, then made into the resource on the main thread.
template <class Kind>
class SingleFileLoad final : public PendingLoad {
public:
    using Ptr = typename Kind::Ptr;
    SingleFileLoad(std::string name, RequestPtr<Ptr> request)
        : _name(std::move(name)), _key(Key(Kind::Name, _name)), _request(std::move(request)) {
        using T = typename Ptr::element_type;
        // Held from here on, so releasing unused resources before the load completes cannot
        // take it from under the request.
        _held = Cached<T>(_key);
        // With the resource in hand no read starts, but the request still completes in Poll() like
        // the others.
        if (_held) return;
        if (auto path = FindFile(_name, Kind::Exts())) _read = AssetDirectory::ReadAsync(*path);
    }

    void WaitForReads() override {
        if (_read) _read->Wait();
    }

    // Returns false while the read runs. Once it returns true, the held pointer and the read are
    // used up and the request is complete, so it must not be called again.
    bool Advance() override {
        if (_read && !_read->IsDone()) return false;
        using T = typename Ptr::element_type;
        // The cache is asked again because another load of the same name may have finished during
        // the read. Its object is then used and these bytes are dropped, so both requests give the
        // same resource.
        Ptr result = _held ? std::move(_held) : Cached<T>(_key);
        if (!result && _read && _read->Succeeded())
            result = Store(_key, Kind::Make(_name, _read->Bytes()));
        if (!result) ReportMissing(_key);
        _read.reset();
        // Runs the completion callbacks, which may start further loads, so it comes after the
        // result is stored and the read is released.
        _request->Complete(std::move(result));
        return true;
    }

private:
    // Must stay declared before _key, whose initializer reads it.
    std::string _name;
    std::string _key;
    RequestPtr<Ptr> _request;
    Ptr _held;
    std::shared_ptr<FileRead> _read;
};

// Caller and load share the request, so a caller may drop its pointer and the load still completes
// and fills the cache.
template <class Kind>
RequestPtr<typename Kind::Ptr> LoadAsync(std::string_view name) {
    auto request = std::make_shared<ResourceRequest<typename Kind::Ptr>>();
    AddPendingLoad(std::make_unique<SingleFileLoad<Kind>>(std::string(name), request));
    return request;
}

}  // namespace

void AddPendingLoad(std::unique_ptr<PendingLoad> load) {
    TheCache().pending.push_back(std::move(load));
}

std::optional<std::filesystem::path> FindPicture(std::string_view name) {
    return FindFile(name, PictureExtensions);
}

std::optional<std::filesystem::path> FindAnimationClip(std::string_view name) {
    return FindFile(name, ClipExtensions);
}

std::optional<std::filesystem::path> FindFolder(std::string_view name) {
    if (!AssetDirectory::IsSafeName(name)) return std::nullopt;
    auto path = AssetDirectory::Resolve(name);
    std::error_code ec;
    if (path && fs::is_directory(*path, ec)) return path;
    return std::nullopt;
}

// The comparison is case sensitive: "a.png" counts as a picture, "a.PNG" does not.
bool IsPictureFile(const std::filesystem::path& path) {
    return HasExtension(path.filename().string(), PictureExtensions);
}

bool IsSpriteCached(const std::string& name) {
    return Cached<const Sprite>(Key(SpriteKind::Name, name)) != nullptr;
}

// The first sprite stored under a name wins. If another load put it in the cache while these bytes
// were being read, they are ignored.
SpritePtr StoreSprite(const std::string& name, ByteView bytes) {
    const std::string key = Key(SpriteKind::Name, name);
    if (auto cached = Cached<const Sprite>(key)) return cached;
    return Store(key, SpriteKind::Make(name, bytes));
}

AtlasPtr CachedAtlas(const std::string& name) {
    return Cached<const Atlas>(Key("atlas", name));
}

AtlasPtr StoreAtlas(const std::string& name, AtlasPtr atlas) {
    return Store(Key("atlas", name), std::move(atlas));
}

AnimationClipPtr CachedAnimationClip(const std::string& name) {
    return Cached<const AnimationClip>(Key("animation", name));
}

// Only a DataError becomes a warning and null; other exceptions pass through to the caller.
AnimationClipPtr MakeAnimationClip(const std::string& name, ByteView bytes) {
    if (auto cached = CachedAnimationClip(name)) return cached;
    try {
        return MakeAnimationClip(
            name, AnimationClipData::Parse(
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const DataError& e) {
        Log::Warning("Animation clip " + name + " is not usable: " + e.what());
        return nullptr;
    }
}

AnimationClipPtr MakeAnimationClip(const std::string& name, AnimationClipData data) {
    if (auto cached = CachedAnimationClip(name)) return cached;
    std::vector<SpritePtr> frames;
    frames.reserve(data.frameSprites.size());
    // Keeps one pointer per entry, in order, so frame i belongs to entry i. For A, B, A the third
    // comes from the cache if A loaded. A frame that fails leaves a null in its place and the clip
    // is still made.
    for (const std::string& sprite : data.frameSprites)
        frames.push_back(Resources::LoadSprite(sprite));
    auto clip = std::make_shared<const AnimationClip>(name, std::move(data), std::move(frames));
    return Store(Key("animation", name), AnimationClipPtr(clip));
}

void ReportMissingResource(std::string_view kind, std::string_view name) {
    ReportMissing(Key(kind, name));
}

SpritePtr Resources::LoadSprite(std::string_view name) {
    return LoadSync<SpriteKind>(name);
}

SurfacePtr Resources::LoadTexture(std::string_view name) {
    return LoadSync<TextureKind>(name);
}

AudioClipPtr Resources::LoadAudioClip(std::string_view name) {
    return LoadSync<AudioKind>(name);
}

AtlasPtr Resources::LoadAtlas(std::string_view name) {
    const std::string folder(name);
    if (auto cached = CachedAtlas(folder)) return cached;
    if (!FindFolder(name)) {
        ReportMissingResource("atlas", name);
        return nullptr;
    }
    return StoreAtlas(folder, std::make_shared<const Atlas>(folder));
}

AnimationClipPtr Resources::LoadAnimationClip(std::string_view name) {
    const std::string clipName(name);
    if (auto cached = CachedAnimationClip(clipName)) return cached;
    std::optional<Bytes> bytes;
    if (auto path = FindAnimationClip(name)) bytes = ReadWholeFile(*path);
    if (!bytes) {
        ReportMissingResource("animation", name);
        return nullptr;
    }
    return MakeAnimationClip(clipName, *bytes);
}

RequestPtr<SpritePtr> Resources::LoadSpriteAsync(std::string_view name) {
    return LoadAsync<SpriteKind>(name);
}

RequestPtr<SurfacePtr> Resources::LoadTextureAsync(std::string_view name) {
    return LoadAsync<TextureKind>(name);
}

RequestPtr<AudioClipPtr> Resources::LoadAudioClipAsync(std::string_view name) {
    return LoadAsync<AudioKind>(name);
}

void Resources::Poll() {
    auto& pending = TheCache().pending;
    // Advance() may run callbacks that add loads, and growing the list while looping over it would
    // invalidate the loop. The loop therefore works on a list of its own and new loads gather in
    // the emptied one.
    auto current = std::move(pending);
    pending.clear();
    std::vector<std::unique_ptr<PendingLoad>> waiting;
    const bool wait = TheCache().completeOnNextPoll;
    for (auto& load : current) {
        if (wait) {
            // One wait may not be enough: a clip's first Advance() can start its frame reads and
            // return false, and the next round waits for those.
            do load->WaitForReads();
            while (!load->Advance());
        } else if (!load->Advance()) {
            waiting.push_back(std::move(load));
        }
    }
    // Completion callbacks may have started more loads; they follow the older ones.
    for (auto& load : pending) waiting.push_back(std::move(load));
    // With A, B, C pending, if B ends and its callback starts D, the list becomes A, C, D.
    pending = std::move(waiting);
}

// The Update phase comes before the runners step, so a routine waiting for a request can go on in
// the frame that completes it.
int Resources::InstallUpdater(FrameLoop& loop) {
    // A read on a worker thread ends when it ends: frames go on while any load waits.
    return loop.AddUpdater(
        FramePhase::Update, [](FrameLoop&) { Poll(); }, [] { return PendingCount() > 0; });
}

std::size_t Resources::PendingCount() {
    return TheCache().pending.size();
}

// Despite the name, the setting lasts for every later Poll() until it is changed or Clear() resets
// it.
void Resources::SetCompleteOnNextPoll(bool wait) {
    TheCache().completeOnNextPoll = wait;
}

std::size_t Resources::UnloadUnused() {
    auto& entries = TheCache().entries;
    std::size_t freed = 0;
    // Freeing a clip or an atlas lets go of its sprites, which may then be unused too.
    for (bool again = true; again;) {
        again = false;
        for (auto it = entries.begin(); it != entries.end();) {
            // A count of one means only the cache holds it. If a sweep meets a sprite before the
            // clip using it, the sprite stays, the clip goes, the second sweep frees the sprite
            // and the third finds nothing: two freed.
            if (it->second.use_count() == 1) {
                it = entries.erase(it);
                ++freed;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

std::size_t Resources::CachedCount() {
    return TheCache().entries.size();
}

void Resources::Clear() {
    auto& cache = TheCache();
    // Destroying an atlas or clip load joins its picture worker, so this can block until those
    // pictures are read.
    cache.pending.clear();
    cache.entries.clear();
    cache.reportedMissing.clear();
    cache.completeOnNextPoll = false;
}

}  // namespace Platform
