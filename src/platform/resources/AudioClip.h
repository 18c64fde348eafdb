#pragma once
// A sound as the resources give it: the encoded file (OGG or WAV) and, once a channel first
// plays it on an open device, its decoded samples. Loading never needs the audio device, so
// clips load the same headless, with the device closed, and in tools.
#include <memory>
#include <string>

#include "platform/core/Bytes.h"

struct Mix_Chunk;

namespace Platform {

class AudioClip {
public:
    AudioClip(std::string name, Platform::Bytes bytes);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource name it was loaded by, e.g. "Sounds/ButtonClick".
    const std::string& Name() const { return _name; }
    const Platform::Bytes& Bytes() const { return _bytes; }

    // The samples in the open device's format, decoded on first use; null while the device
    // is closed or when the bytes are not a sound the mixer can read (such a clip is silent).
    Mix_Chunk* Chunk() const;

private:
    std::string _name;
    Platform::Bytes _bytes;
    mutable Mix_Chunk* _chunk = nullptr;
    mutable bool _decodeFailed = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform
