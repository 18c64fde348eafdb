#pragma once
// An animation clip: frames shown at a fixed rate and the moments at which the clip calls
// its owner (a sound, the end, a nested animation). Clips are data files under Animations/:
//
//   {
//     "frameRate": 8,
//     "loop": false,
//     "atlas": "Images/Animations/LanternGlow",
//     "frames": ["LanternGlow_000", "LanternGlow_001", "LanternGlow_002"],
//     "marks": [
//       {"frame": 1, "call": "PlayEffectSound", "argument": "LanternChime"},
//       {"time": 0.375, "call": "OnAnimationEnd"}
//     ]
//   }
//
// With "atlas" the frames are sprite names in that folder atlas; without it each frame is a
// sprite resource name. A mark is placed by "time" (seconds) or by "frame" (the moment that
// frame starts; the frame count is the clip's end). "call" is PlayAnimation, PlayEffectSound
// or OnAnimationEnd; "argument" is the animation key or the sound file name.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Surface.h"

namespace Platform {

enum class AnimationCall { PlayAnimation, PlayEffectSound, OnAnimationEnd };

struct AnimationMark {
    Micros time = 0;
    AnimationCall call = AnimationCall::OnAnimationEnd;
    std::string argument;
};

// What a clip file says, before its frames are loaded.
struct AnimationClipData {
    double frameRate = 0.0;
    bool loop = false;
    std::vector<std::string> frameSprites;  // sprite resource names
    std::vector<AnimationMark> marks;       // in time order; equal times keep file order

    // Parses a clip file; a DataError names what is wrong.
    static AnimationClipData Parse(std::string_view text);
};

class AnimationClip {
public:
    AnimationClip(std::string name, AnimationClipData data, std::vector<SpritePtr> frames);

    const std::string& Name() const { return _name; }
    double FrameRate() const { return _frameRate; }
    bool Loop() const { return _loop; }
    // A frame whose picture is missing is null but keeps its place in time.
    const std::vector<SpritePtr>& Frames() const { return _frames; }
    const std::vector<AnimationMark>& Marks() const { return _marks; }

    // The time the last frame ends.
    Micros Length() const { return _length; }
    // The frame shown at a time from the clip's start (the last one from its end on).
    std::size_t FrameAt(Micros time) const;

private:
    std::string _name;
    double _frameRate;
    bool _loop;
    std::vector<SpritePtr> _frames;
    std::vector<AnimationMark> _marks;
    Micros _length;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Platform
