/*
 * Parses small JSON clip descriptions and checks what comes out: sprite names, the rate, the loop
 * flag and the marks with their times in microseconds. Malformed texts have to end in a DataError.
 * The parsed data is then given to a clip, which must find the frame shown at a given time.
 * Nothing is read from disk, so these tests need no asset directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/resources/AnimationClip.h"

using namespace Platform;

// The marks are listed out of order and mix both ways of placing one, by frame and by time, so the
// order checked below can only come from sorting on the computed time.
TEST(AnimationClipData, ReadsFramesRateLoopAndMarksInTimeOrder) {
    const auto data = AnimationClipData::Parse(R"({
        "frameRate": 12, "loop": true, "atlas": "Images/Animations/Door",
        "frames": ["Door_000", "Door_001", "Door_002"],
        "marks": [
            {"frame": 3, "call": "OnAnimationEnd"},
            {"time": 0.1, "call": "PlayEffectSound", "argument": "Creak"},
            {"frame": 1, "call": "PlayAnimation", "argument": "open"},
            {"frame": 1, "call": "PlayEffectSound", "argument": "Latch"}
        ]})");
    EXPECT_DOUBLE_EQ(data.frameRate, 12.0);
    EXPECT_TRUE(data.loop);
    // The atlas is put before the frame name with a slash: Images/Animations/Door and Door_000
    // give Images/Animations/Door/Door_000.
    EXPECT_EQ(data.frameSprites, (std::vector<std::string>{"Images/Animations/Door/Door_000",
                                                           "Images/Animations/Door/Door_001",
                                                           "Images/Animations/Door/Door_002"}));
    ASSERT_EQ(data.marks.size(), 4u);
    EXPECT_EQ(data.marks[0].argument, "open");   // frame 1 = 83 333 us
    EXPECT_EQ(data.marks[1].argument, "Latch");  // same moment: file order kept
    EXPECT_EQ(data.marks[0].time, 83'333);
    EXPECT_EQ(data.marks[2].argument, "Creak");
    EXPECT_EQ(data.marks[2].time, 100'000);
    EXPECT_EQ(data.marks[3].call, AnimationCall::OnAnimationEnd);
    // Frame 3 of a three-frame clip is its end, not a picture: 3 / 12 s = 250 000 us. A mark may
    // therefore stand at the frame count, but no further.
    EXPECT_EQ(data.marks[3].time, 250'000);

    // Without an atlas the frames are sprite names of their own.
    const auto plain =
        AnimationClipData::Parse(R"({"frameRate": 5, "frames": ["Images/A", "Images/B"]})");
    EXPECT_EQ(plain.frameSprites, (std::vector<std::string>{"Images/A", "Images/B"}));
    EXPECT_FALSE(plain.loop);
    EXPECT_TRUE(plain.marks.empty());
}

TEST(AnimationClipData, RefusesMalformedClips) {
    // The clips with one frame at rate 10 last 100 000 us, so a mark at 0.2 s or at frame 2 lies
    // behind the end. A mark also needs exactly one of time and frame: having neither is refused,
    // and so is having both.
    const char* const bad[] = {
        "",
        "[1, 2]",
        "{\"frameRate\": 10}",
        "{\"frameRate\": 10, \"frames\": []}",
        "{\"frameRate\": 0, \"frames\": [\"a\"]}",
        "{\"frameRate\": -5, \"frames\": [\"a\"]}",
        "{\"frameRate\": 1e9, \"frames\": [\"a\"]}",
        "{\"frameRate\": \"fast\", \"frames\": [\"a\"]}",
        "{\"frameRate\": 10, \"frames\": [1]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"loop\": \"yes\"}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"frame\": 0, \"call\": "
        "\"Explode\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"call\": \"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"time\": 0, \"frame\": 0, "
        "\"call\": \"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"time\": -0.1, \"call\": "
        "\"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"time\": 0.2, \"call\": "
        "\"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"frame\": 2, \"call\": "
        "\"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"frame\": -1, \"call\": "
        "\"OnAnimationEnd\"}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"frame\": 0, \"call\": "
        "\"PlayEffectSound\", \"argument\": 3}]}",
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": {}}",
        // Numbers too far out to become engine time must not slip past the range checks.
        "{\"frameRate\": 10, \"frames\": [\"a\"], \"marks\": [{\"time\": 1e300, \"call\": "
        "\"OnAnimationEnd\"}]}",
        "{\"frameRate\": 1e-300, \"frames\": [\"a\"]}",
    };
    // The text is streamed into the message because the loop would otherwise not tell which entry
    // was accepted.
    for (const char* text : bad) EXPECT_THROW(AnimationClipData::Parse(text), DataError) << text;
}

TEST(AnimationClip, FrameAtFollowsTheFrameStarts) {
    auto data = AnimationClipData::Parse(R"({"frameRate": 12, "frames": ["a", "b", "c"]})");
    // Null sprites are enough here, since length and frame lookup depend on the rate and the
    // number of frames alone.
    AnimationClip clip("Animations/x", data, {nullptr, nullptr, nullptr});
    EXPECT_EQ(clip.Length(), 250'000);
    struct Case {
        Micros time;
        std::size_t frame;
    };
    // Starts are rounded to the nearest microsecond: frame 2 begins at 2 / 12 s = 166 666.67, so
    // 166 666 still shows frame 1 and 166 667 shows frame 2. Times before the start give the first
    // frame, times at or behind the end the last one.
    const Case cases[] = {{-5, 0},      {0, 0},       {83'332, 0},  {83'333, 1},
                          {166'666, 1}, {166'667, 2}, {250'000, 2}, {9'000'000, 2}};
    for (const Case& c : cases) EXPECT_EQ(clip.FrameAt(c.time), c.frame) << c.time;
}
