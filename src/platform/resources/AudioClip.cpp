/*
 * Holds a sound's encoded bytes and has SDL_mixer decode them on first request, keeping the chunk
 * until the clip is destroyed.
 */
#include "platform/resources/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <utility>

#include "platform/core/Log.h"

namespace Platform {

AudioClip::AudioClip(std::string name, Platform::Bytes bytes)
    : _name(std::move(name)), _bytes(std::move(bytes)) {}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

Mix_Chunk* AudioClip::Chunk() const {
    if (_chunk || _decodeFailed) return _chunk;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A closed device is not a decoding failure: returning before the flag is set lets a later
    // call succeed.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
    SDL_RWops* rw = _bytes.size() <= static_cast<std::size_t>(INT32_MAX)
                        ? SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()))
                        : nullptr;
    // The 1 has the mixer close the stream, even when decoding fails.
    _chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!_chunk) {
        // Logged once per clip: a clip that cannot be decoded stays silent, it does not fail.
        _decodeFailed = true;
        Log::Warning("Sound " + _name + " could not be decoded: " + Mix_GetError());
    }
    return _chunk;
}

}  // namespace Platform
