#pragma once
// Resources by name below the asset directory: "Images/Thumbnails/Anna" (a picture),
// "Images/Thumbnails" (a folder atlas), "Sounds/ButtonClick", "Animations/LanternGlow".
// A name without an extension finds the file with the first extension its kind knows
// (pictures .png .jpg .jpeg, sounds .ogg .wav, animation clips .json).
//
// Loaded resources are cached by name: asking again gives the same object. They stay
// cached until UnloadUnused() finds that nobody outside the cache holds them any more.
// A missing resource, or a name that would leave the asset directory (absolute, "..",
// a NUL), is none: a null pointer, reported once to the log. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"
#include "platform/core/Surface.h"
#include "platform/resources/AnimationClip.h"
#include "platform/resources/Atlas.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/ResourceRequest.h"

namespace Platform {

class FrameLoop;

template <class Ptr>
using RequestPtr = std::shared_ptr<ResourceRequest<Ptr>>;

class Resources {
public:
    static SpritePtr LoadSprite(std::string_view name);
    // A raw picture (a full-screen background), not cut into sprites.
    static SurfacePtr LoadTexture(std::string_view name);
    static AtlasPtr LoadAtlas(std::string_view name);
    static AudioClipPtr LoadAudioClip(std::string_view name);
    static AnimationClipPtr LoadAnimationClip(std::string_view name);

    // The same loads with the file read on a worker thread; they complete in Poll(), never
    // inside the call, even when the resource is already cached. An asynchronous atlas load
    // reads every picture of the folder; a clip's load reads its frames too.
    static RequestPtr<SpritePtr> LoadSpriteAsync(std::string_view name);
    static RequestPtr<SurfacePtr> LoadTextureAsync(std::string_view name);
    static RequestPtr<AtlasPtr> LoadAtlasAsync(std::string_view name);
    static RequestPtr<AudioClipPtr> LoadAudioClipAsync(std::string_view name);
    static RequestPtr<AnimationClipPtr> LoadAnimationClipAsync(std::string_view name);

    // Completes the asynchronous loads whose files have been read. Once a frame.
    static void Poll();
    // Registers Poll() with a frame loop; the id removes it again (FrameLoop::RemoveUpdater).
    static int InstallUpdater(FrameLoop& loop);
    static std::size_t PendingCount();
    // Headless runs on the manual clock step frames far faster than files arrive. With this
    // set, Poll() waits for the reads it finds, so every asynchronous load completes on the
    // first frame after it started: the same frame on every run.
    static void SetCompleteOnNextPoll(bool wait);

    // Frees every cached resource nobody else holds (a clip holds its frames, an atlas its
    // sprites, so those go in the same call); returns how many were freed.
    static std::size_t UnloadUnused();
    static std::size_t CachedCount();
    // Forgets the cache and drops pending loads (they never complete): for shutdown and
    // between tests. Resources still held elsewhere stay valid.
    static void Clear();
};

}  // namespace Platform
