// The asynchronous loads that read more than one file: a folder atlas (every picture in it)
// and an animation clip (the clip file, then its frames).
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/resources/ResourceLoads.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Pictures read one after another on one worker thread (a folder may hold many), then
// decoded into the sprite cache on the main thread.
class SpriteReads {
public:
    SpriteReads() = default;
    SpriteReads(const SpriteReads&) = delete;
    SpriteReads& operator=(const SpriteReads&) = delete;
    ~SpriteReads() { Wait(); }

    void Add(const std::string& spriteName, const fs::path& path) {
        _names.push_back(spriteName);
        _paths.push_back(path);
    }
    void Start() {
        if (_paths.empty()) return;
        _bytes.resize(_paths.size());
        _worker = std::thread([this] {
            for (std::size_t i = 0; i < _paths.size(); ++i) _bytes[i] = ReadWholeFile(_paths[i]);
            _done.store(true, std::memory_order_release);
        });
    }
    void Wait() {
        if (_worker.joinable()) _worker.join();
    }
    bool AllDone() const { return !_worker.joinable() || _done.load(std::memory_order_acquire); }

    // Decodes what arrived; calls back with each sprite name and its sprite (null if broken).
    template <class Fn>
    void Finish(Fn&& each) {
        Wait();
        for (std::size_t i = 0; i < _bytes.size(); ++i) {
            SpritePtr sprite = _bytes[i] ? StoreSprite(_names[i], *_bytes[i]) : nullptr;
            each(_names[i], sprite);
        }
        _names.clear();
        _paths.clear();
        _bytes.clear();
    }

private:
    std::vector<std::string> _names;
    std::vector<fs::path> _paths;
    std::vector<std::optional<Bytes>> _bytes;
    std::atomic<bool> _done{false};
    std::thread _worker;
};

class AtlasLoad final : public PendingLoad {
public:
    AtlasLoad(std::string folder, RequestPtr<AtlasPtr> request)
        : _folder(std::move(folder)), _request(std::move(request)) {
        auto path = FindFolder(_folder);
        if (!path) return;
        _found = true;
        std::error_code ec;
        for (const auto& file : fs::directory_iterator(*path, ec)) {
            if (!file.is_regular_file(ec) || !IsPictureFile(file.path())) continue;
            const std::string spriteName = _folder + "/" + file.path().stem().string();
            if (!IsSpriteCached(spriteName)) _reads.Add(spriteName, file.path());
        }
        _reads.Start();
    }

    void WaitForReads() override { _reads.Wait(); }

    bool Advance() override {
        if (!_reads.AllDone()) return false;
        if (!_found) {
            ReportMissingResource("atlas", _folder);
            _request->Complete(nullptr);
            return true;
        }
        AtlasPtr atlas = CachedAtlas(_folder);
        if (!atlas) atlas = StoreAtlas(_folder, std::make_shared<const Atlas>(_folder));
        _reads.Finish([&](const std::string& spriteName, const SpritePtr& sprite) {
            atlas->Adopt(spriteName.substr(_folder.size() + 1), sprite);
        });
        _request->Complete(atlas);
        return true;
    }

private:
    std::string _folder;
    RequestPtr<AtlasPtr> _request;
    bool _found = false;
    SpriteReads _reads;
};

class AnimationClipLoad final : public PendingLoad {
public:
    AnimationClipLoad(std::string name, RequestPtr<AnimationClipPtr> request)
        : _name(std::move(name)), _request(std::move(request)) {
        // Held, so releasing unused resources before the load completes cannot free it.
        _held = CachedAnimationClip(_name);
        if (_held) return;
        if (auto path = FindAnimationClip(_name)) _clipRead = AssetDirectory::ReadAsync(*path);
    }

    void WaitForReads() override {
        if (_clipRead) _clipRead->Wait();
        _frames.Wait();
    }

    bool Advance() override {
        if (_clipRead && !_clipRead->IsDone()) return false;
        if (_clipRead && !_framesStarted && _clipRead->Succeeded()) StartFrameReads();
        if (!_frames.AllDone()) return false;
        _frames.Finish([](const std::string&, const SpritePtr&) {});
        AnimationClipPtr clip = _held ? std::move(_held) : CachedAnimationClip(_name);
        if (!clip && _data) clip = MakeAnimationClip(_name, std::move(*_data));
        // A file that did not parse is parsed again, so that the warning names its fault.
        if (!clip && _clipRead && _clipRead->Succeeded())
            clip = MakeAnimationClip(_name, _clipRead->Bytes());
        if (!clip && !(_clipRead && _clipRead->Succeeded()))
            ReportMissingResource("animation", _name);
        _clipRead.reset();
        _request->Complete(std::move(clip));
        return true;
    }

private:
    // The frames are read ahead so that making the clip finds them in the cache; a file
    // that does not parse reads nothing more and fails when the clip is made.
    void StartFrameReads() {
        _framesStarted = true;
        const auto& bytes = _clipRead->Bytes();
        try {
            _data = AnimationClipData::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } catch (const std::exception&) {
            return;
        }
        std::vector<std::string> sprites = _data->frameSprites;
        std::sort(sprites.begin(), sprites.end());
        sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
        for (const std::string& sprite : sprites) {
            if (IsSpriteCached(sprite)) continue;
            if (auto path = FindPicture(sprite)) _frames.Add(sprite, *path);
        }
        _frames.Start();
    }

    std::string _name;
    RequestPtr<AnimationClipPtr> _request;
    AnimationClipPtr _held;
    std::shared_ptr<FileRead> _clipRead;
    std::optional<AnimationClipData> _data;  // the clip file once it parsed
    bool _framesStarted = false;
    SpriteReads _frames;
};

}  // namespace

RequestPtr<AtlasPtr> Resources::LoadAtlasAsync(std::string_view name) {
    auto request = std::make_shared<ResourceRequest<AtlasPtr>>();
    AddPendingLoad(std::make_unique<AtlasLoad>(std::string(name), request));
    return request;
}

RequestPtr<AnimationClipPtr> Resources::LoadAnimationClipAsync(std::string_view name) {
    auto request = std::make_shared<ResourceRequest<AnimationClipPtr>>();
    AddPendingLoad(std::make_unique<AnimationClipLoad>(std::string(name), request));
    return request;
}

Routine WaitUntilDone(std::shared_ptr<const ResourceRequestBase> request) {
    while (request && !request->IsDone()) co_await NextFrame{};
}

}  // namespace Platform
