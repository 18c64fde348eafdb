#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(FramePacer, HoldsAFastLoopToSixtyFramesASecond) {
    FramePacer pacer(60);
    Micros now = 0;
    int frames = 0;
    // A loop that needs 2 ms a frame, sleeping what the pacer says, for one second.
    while (now < MicrosPerSecond) {
        now += pacer.NextWait(now);
        ++frames;
        now += 2'000;
    }
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST(FramePacer, DoesNotRaceToCatchUpAfterAStall) {
    FramePacer pacer(60);
    EXPECT_EQ(pacer.NextWait(0), 0);
    // A frame that took half a second: the next starts now, and the one after a frame later.
    EXPECT_EQ(pacer.NextWait(500'000), 0);
    EXPECT_EQ(pacer.NextWait(501'000), pacer.FrameLength() - 1'000);
}

TEST(FramePacer, ASlowLoopIsNeverMadeToWait) {
    FramePacer pacer(60);
    Micros now = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pacer.NextWait(now), 0) << "frame " << i;
        now += 20'000;
    }
}

}  // namespace
}  // namespace Platform
