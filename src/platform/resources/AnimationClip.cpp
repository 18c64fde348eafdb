/*
 * Reads an animation clip from JSON and answers which frame shows at a given time. Parsing checks
 * the frame rate first, then the frames, then the marks, because a mark's place is worked out from
 * the rate and the frame count. Times are whole microseconds, and parsing, clip length and frame
 * lookup share one rounding function, so a mark set on a frame falls exactly where that frame
 * begins. Bad input leaves the parser as a DataError.
 */
#include "platform/resources/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// Bounds that keep a broken or hostile file from asking for absurd amounts of work.
constexpr std::size_t MaxFrames = 10'000;
constexpr std::size_t MaxMarks = 10'000;
// At this rate a frame still lasts 1,000 microseconds, so rounding cannot make two frames start
// together.
constexpr double MaxFrameRate = 1'000.0;
// Slow enough for a still held on screen; the longest clip (MaxFrames at this rate) still
// fits engine time many times over.
constexpr double MinFrameRate = 0.01;

// Computed from the frame number rather than by adding up durations, so rounding errors do not
// pile up. At 8 frames a second frame 3 starts at 375,000; at 30, frames 1 and 2 start at 33,333
// and 66,667. Passing the frame count gives the clip's length.
Micros FrameStart(std::size_t frame, double frameRate) {
    return static_cast<Micros>(
        std::llround(static_cast<double>(frame) * MicrosPerSecond / frameRate));
}

AnimationCall ParseCall(const Json& value) {
    // A mark with no "call" arrives here as a JSON null and fails this test too.
    if (!value.is_string()) throw DataError("Animation mark without a call");
    const std::string& call = value.get_ref<const std::string&>();
    if (call == "PlayAnimation") return AnimationCall::PlayAnimation;
    if (call == "PlayEffectSound") return AnimationCall::PlayEffectSound;
    if (call == "OnAnimationEnd") return AnimationCall::OnAnimationEnd;
    throw DataError("Unknown animation call: " + call);
}

std::vector<std::string> ParseFrames(const Json& root) {
    // A missing key throws the JSON library's own exception, which Parse turns into a DataError.
    const Json& frames = root.at("frames");
    if (!frames.is_array() || frames.empty()) throw DataError("Animation clip without frames");
    if (frames.size() > MaxFrames) throw DataError("Animation clip has too many frames");
    std::string atlas;
    // The contains test must come first: on a const object, indexing an absent key is undefined.
    if (root.contains("atlas")) {
        if (!root["atlas"].is_string()) throw DataError("Animation atlas must be a name");
        atlas = root["atlas"].get<std::string>();
    }
    std::vector<std::string> names;
    for (const Json& frame : frames) {
        if (!frame.is_string()) throw DataError("Animation frame must be a sprite name");
        // Atlas "Images/Glow" and frame "Glow_000" give "Images/Glow/Glow_000". An empty atlas
        // name counts as none.
        names.push_back(atlas.empty() ? frame.get<std::string>()
                                      : atlas + "/" + frame.get<std::string>());
    }
    return names;
}

AnimationMark ParseMark(const Json& mark, double frameRate, std::size_t frameCount) {
    if (!mark.is_object()) throw DataError("Animation mark must be an object");
    AnimationMark result;
    result.call = ParseCall(mark.value("call", Json()));
    if (mark.contains("argument")) {
        if (!mark["argument"].is_string()) throw DataError("Animation mark argument must be text");
        result.argument = mark["argument"].get<std::string>();
    }
    const Micros length = FrameStart(frameCount, frameRate);
    const bool byTime = mark.contains("time");
    // Equal when both keys are present or both are missing, so exactly one of them gets through.
    if (byTime == mark.contains("frame")) throw DataError("Animation mark needs a time or a frame");
    if (byTime) {
        if (!mark["time"].is_number()) throw DataError("Animation mark time must be a number");
        // The range test in seconds allows one second of slack, and the exact test in microseconds
        // follows. In a clip of 375,000 microseconds, 0.5 passes the first and fails the second,
        // while 0.375 passes both.
        const double seconds = mark["time"].get<double>();
        // Compared in seconds first: a huge number has no engine time to convert to.
        if (!(seconds >= 0.0 && seconds <= MicrosToSeconds(length) + 1.0) ||
            SecondsToMicros(seconds) > length)
            throw DataError("Animation mark time lies outside the clip");
        result.time = SecondsToMicros(seconds);
    } else {
        // Refuses negative numbers and also fractions, including 1.0, which JSON reads as floating
        // point.
        if (!mark["frame"].is_number_unsigned())
            throw DataError("Animation mark frame must be a whole number");
        const auto frame = mark["frame"].get<std::uint64_t>();
        // The count itself is allowed: with 3 frames at 8 a second, frame 3 lands on 375,000, the
        // clip's end.
        if (frame > frameCount) throw DataError("Animation mark frame lies outside the clip");
        result.time = FrameStart(static_cast<std::size_t>(frame), frameRate);
    }
    return result;
}

}  // namespace

AnimationClipData AnimationClipData::Parse(std::string_view text) {
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw DataError("Animation clip is not a JSON object");
    try {
        AnimationClipData data;
        const Json& rate = root.at("frameRate");
        if (!rate.is_number()) throw DataError("Animation frame rate must be a number");
        data.frameRate = rate.get<double>();
        if (!(data.frameRate >= MinFrameRate && data.frameRate <= MaxFrameRate))
            throw DataError("Animation frame rate out of range");
        // Absent means false, but a value that is not a boolean throws and is reported as
        // malformed.
        data.loop = root.value("loop", false);
        data.frameSprites = ParseFrames(root);
        if (root.contains("marks")) {
            const Json& marks = root["marks"];
            if (!marks.is_array()) throw DataError("Animation marks must be a list");
            if (marks.size() > MaxMarks) throw DataError("Animation clip has too many marks");
            for (const Json& mark : marks)
                data.marks.push_back(ParseMark(mark, data.frameRate, data.frameSprites.size()));
        }
        std::stable_sort(
            data.marks.begin(), data.marks.end(),
            [](const AnimationMark& a, const AnimationMark& b) { return a.time < b.time; });
        return data;
    } catch (const Json::exception& e) {
        throw DataError(std::string("Animation clip is malformed: ") + e.what());
    }
}

// Members are initialised in the order the class declares them, so `_length` must stay declared
// after `_frames` and `_frameRate`. The length comes from the frames passed in, so there must be
// one for each parsed sprite name, null or not, for the marks to fit.
AnimationClip::AnimationClip(std::string name, AnimationClipData data,
                             std::vector<SpritePtr> frames)
    : _name(std::move(name)),
      _frameRate(data.frameRate),
      _loop(data.loop),
      _frames(std::move(frames)),
      _marks(std::move(data.marks)),
      _length(FrameStart(_frames.size(), _frameRate)) {}

std::size_t AnimationClip::FrameAt(Micros time) const {
    // An empty clip also answers 0, so a caller must check for frames before indexing.
    if (_frames.empty() || time <= 0) return 0;
    // Frame starts are rounded to whole microseconds, so compare against them rather than
    // dividing, or a mark placed on a frame would show the previous one.
    std::size_t frame =
        static_cast<std::size_t>(static_cast<double>(time) * _frameRate / MicrosPerSecond);
    // The division is only a first guess, held to the last frame and then corrected by the loops.
    // At 30 frames a second, time 33,333 divides to 0.99999 and guesses frame 0; frame 1 starts at
    // 33,333, so the first loop moves on to it.
    frame = std::min(frame, _frames.size() - 1);
    while (frame + 1 < _frames.size() && FrameStart(frame + 1, _frameRate) <= time) ++frame;
    while (frame > 0 && FrameStart(frame, _frameRate) > time) --frame;
    return frame;
}

}  // namespace Platform
