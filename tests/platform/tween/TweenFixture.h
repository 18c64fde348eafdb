#pragma once
// A manual frame loop with a tween manager, and small property holders to tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/routine/ManualFrames.h"
#include "platform/tween/TweenManager.h"

namespace Platform::Testing {

struct Point {
    float x = 0;
    float y = 0;
};

struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// One float property that records every value written to it.
struct Property {
    float value = 0;
    std::vector<float> writes;

    float Get() const { return value; }
    void Set(float v) {
        value = v;
        writes.push_back(v);
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Engine time after n frames of the manual clock.
    static double After(int frames) { return MicrosToSeconds(frames * FrameMicros); }

    Tween FloatTween(Property& p, float end, double seconds) {
        return tweens.To(&p, &Property::Get, &Property::Set, end, seconds).SetEase(Ease::Linear);
    }

    ManualFrames frames;
    TweenManager tweens{frames.loop};
    std::vector<std::string> events;
};

}  // namespace Platform::Testing
