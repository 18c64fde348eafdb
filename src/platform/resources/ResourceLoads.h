#pragma once
// Inside the resources facility: what the asynchronous loads of several files share with
// the cache. Not for use outside src/platform/resources.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"
#include "platform/resources/AnimationClip.h"
#include "platform/resources/Atlas.h"

namespace Platform {

// A load in progress; Resources::Poll() advances it until it has completed its request.
class PendingLoad {
public:
    virtual ~PendingLoad() = default;
    virtual bool Advance() = 0;
    // Blocks until the files it is reading now have arrived.
    virtual void WaitForReads() = 0;
};

void AddPendingLoad(std::unique_ptr<PendingLoad> load);

std::optional<std::filesystem::path> FindPicture(std::string_view name);
std::optional<std::filesystem::path> FindAnimationClip(std::string_view name);
std::optional<std::filesystem::path> FindFolder(std::string_view name);
bool IsPictureFile(const std::filesystem::path& path);
void ReportMissingResource(std::string_view kind, std::string_view name);

bool IsSpriteCached(const std::string& name);
// The cached sprite of that name, or one made from the bytes and cached.
SpritePtr StoreSprite(const std::string& name, ByteView bytes);
AtlasPtr CachedAtlas(const std::string& name);
AtlasPtr StoreAtlas(const std::string& name, AtlasPtr atlas);
AnimationClipPtr CachedAnimationClip(const std::string& name);
// Parses a clip file and loads its frames (from the cache when they are there); null and a
// warning when the file is no usable clip.
AnimationClipPtr MakeAnimationClip(const std::string& name, ByteView bytes);
// The same from a clip file already parsed.
AnimationClipPtr MakeAnimationClip(const std::string& name, AnimationClipData data);

}  // namespace Platform
