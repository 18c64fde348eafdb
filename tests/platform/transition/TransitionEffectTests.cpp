/*
 * Steps a TransitionEffect frame by frame on a manual clock and checks its cover, colour,
 * callbacks and drawing. The fixture adds the effect to the canvas's transition layer; a test sets
 * time, colour or materials, starts a fade, runs frames, and then reads the effect or draws the
 * canvas into a painter that records rectangles. Fades advance only as frames are run, so the
 * tests can look at the exact frame where one ends. The last tests cover settings that are
 * refused, the shader catalogue, destruction and cloning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/routine/ManualFrames.h"
#include "platform/transition/TransitionEffect.h"
#include "platform/transition/TransitionShaders.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawTree.h"

namespace Platform {
namespace {

// The UI tree's own value types tween as they are.
static_assert(Tweenable<Vec2>);
static_assert(Tweenable<Color>);
// Without a type that is refused, the two asserts above would also hold for a concept that accepts
// everything.
static_assert(!Tweenable<Rect>);

// Keeps what was filled; the effect draws nothing else.
class RecordingPainter : public Painter {
public:
    // One recorded rectangle; the list keeps them in drawing order, so a later entry lies on top
    // of an earlier one.
    struct Fill {
        Rect rect;
        Color color;
    };
    // Just the quad's rectangle is kept, so the tests cannot see anything else it carries.
    void FillRect(const Quad& quad, Color color) override { fills.push_back({quad.rect, color}); }
    void DrawSurface(const SurfacePtr&, const PixelRect&, const Quad&, Color) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}

    std::vector<Fill> fills;
};

class TransitionEffectTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so canvas and tweens are ready. The
    // pointer is borrowed: the node lives in the canvas's tree.
    TransitionEffectTest() { effect = canvas.TransitionLayer().Add<TransitionEffect>(tweens); }

    // Frames of the manual clock until the engine time reaches the seconds.
    static int FramesFor(double seconds) {
        // Rounds up, since a fade ends on the first frame at or past its time. The cast to double
        // matters, as a whole-number division would drop the remainder before ceil sees it. If a
        // frame lasted 16,000 microseconds, 0.3 seconds would be 18.75 frames and give 19.
        return static_cast<int>(std::ceil(SecondsToMicros(seconds) / double(FrameMicros)));
    }

    // Each call uses a fresh painter, so the result holds the fills of one drawing.
    std::vector<RecordingPainter::Fill> Draw() {
        RecordingPainter painter;
        DrawTree(canvas, painter);
        return painter.fills;
    }

    // The order of these members matters: tweens is built on the frame loop, and the canvas is
    // destroyed before both, so the effect goes while the tween manager it was given still exists.
    ManualFrames frames;
    TweenManager tweens{frames.loop};
    Canvas canvas;
    TransitionEffect* effect = nullptr;
    // The callbacks count up here instead of setting a flag, so a second call would show.
    int outDone = 0;
    int inDone = 0;
};

class FadeTimes : public TransitionEffectTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeTimes, FadeOutThenInCoverAndUncoverAtTheTransitionTime) {
    const float time = GetParam();
    const int frameCount = FramesFor(time);
    // The time is set before the fade starts, and the fade is followed to one frame before its end
    // and then onto it. Cover is linear, so one frame before the end of n it is at least 1 - 1/n;
    // the bound of 0.9 therefore needs fades longer than ten frames.
    effect->SetTransitionTime(time);
    effect->FadeOut([&] { ++outDone; });
    frames.RunFrames(frameCount - 1);
    EXPECT_LT(effect->Cover(), 1);
    EXPECT_GT(effect->Cover(), 0.9f);
    EXPECT_EQ(outDone, 0);
    frames.RunFrames(1);
    EXPECT_EQ(effect->Cover(), 1);
    EXPECT_EQ(outDone, 1);
    EXPECT_FALSE(effect->IsFading());

    effect->FadeIn([&] { ++inDone; });
    frames.RunFrames(frameCount - 1);
    EXPECT_GT(effect->Cover(), 0);
    EXPECT_EQ(inDone, 0);
    frames.RunFrames(1);
    EXPECT_EQ(effect->Cover(), 0);
    // Running on for another whole fade shows that neither callback fires again once its fade is
    // over.
    frames.RunFrames(frameCount);
    EXPECT_EQ(outDone, 1);
    EXPECT_EQ(inDone, 1);
}

INSTANTIATE_TEST_SUITE_P(Times, FadeTimes, ::testing::Values(0.3f, 0.5f, 1.0f, 2.5f));

// Expected colour alpha at three points of a fade, as fractions of the full alpha, so the table
// does not depend on the colour chosen.
struct ColorCase {
    int mode;
    float atQuarter;
    float atHalf;
    float atThreeQuarters;
};

// GoogleTest finds this by argument lookup and uses it in failure messages in place of the raw
// bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

// Colour alpha 0.8, as a fraction of it.
const ColorCase colorCases[] = {
    {TransitionEffect::NoColorFade, 0, 0, 0},
    {TransitionEffect::ColorOverWhole, 0.25f, 0.5f, 0.75f},
    {TransitionEffect::ColorOverSecondHalf, 0, 0, 0.5f},
};

class ColorModes : public TransitionEffectTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorModes, TheColourFollowsItsModeBothWays) {
    const ColorCase& c = GetParam();
    effect->SetColorMode(c.mode);
    effect->SetFadeColor({1, 0, 0, 0.8f});
    // The time is exactly 60 frames, so 15 frames are a quarter of the fade and the expected
    // values need no rounding.
    effect->SetTransitionTime(static_cast<float>(MicrosToSeconds(60 * FrameMicros)));
    effect->FadeOut();
    frames.RunFrames(15);
    EXPECT_NEAR(effect->ColorAlpha(), 0.8f * c.atQuarter, 1e-5);
    frames.RunFrames(15);
    EXPECT_NEAR(effect->Cover(), 0.5f, 1e-5);
    EXPECT_NEAR(effect->ColorAlpha(), 0.8f * c.atHalf, 1e-5);
    frames.RunFrames(15);
    // At cover 0.75 the whole-fade mode gives 0.8 * 0.75 = 0.6. The second-half mode starts at 0.5
    // and is halfway through its own range, giving 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(effect->ColorAlpha(), 0.8f * c.atThreeQuarters, 1e-5);
    frames.RunFrames(15);
    EXPECT_FLOAT_EQ(effect->ColorAlpha(), c.mode == TransitionEffect::NoColorFade ? 0 : 0.8f);
    effect->FadeIn();
    frames.RunFrames(15);  // the way back passes the same points in reverse
    EXPECT_NEAR(effect->ColorAlpha(), 0.8f * c.atThreeQuarters, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Modes, ColorModes, ::testing::ValuesIn(colorCases));

TEST_F(TransitionEffectTest, AZeroTransitionTimeCompletesOnTheNextFrame) {
    effect->SetTransitionTime(0);
    effect->FadeOut([&] { ++outDone; });
    // Even with no time to wait, the callback must not run inside FadeOut; it waits for a frame.
    EXPECT_EQ(outDone, 0);
    frames.RunFrames(1);
    EXPECT_EQ(effect->Cover(), 1);
    EXPECT_EQ(outDone, 1);
    effect->SetTransitionTime(-2);  // taken as 0
    EXPECT_EQ(effect->TransitionTime(), 0);
    effect->FadeIn([&] { ++inDone; });
    frames.RunFrames(1);
    EXPECT_EQ(effect->Cover(), 0);
    EXPECT_EQ(inDone, 1);
}

TEST_F(TransitionEffectTest, ANewFadeReplacesTheRunningOneAndDropsItsCallback) {
    effect->SetTransitionTime(0.5f);
    effect->FadeOut([&] { ++outDone; });
    frames.RunFrames(15);
    const float partway = effect->Cover();
    ASSERT_GT(partway, 0.4f);
    effect->FadeIn([&] { ++inDone; });
    // The new fade takes the full half second from wherever the cover was, not a share of it:
    // after 29 frames some cover is left, and the 30th removes it.
    frames.RunFrames(29);
    EXPECT_GT(effect->Cover(), 0);
    EXPECT_LT(effect->Cover(), partway);
    frames.RunFrames(1);
    EXPECT_EQ(effect->Cover(), 0);
    // Long enough for the replaced fade to have ended too, had it still been running.
    frames.RunFrames(60);
    EXPECT_EQ(outDone, 0);
    EXPECT_EQ(inDone, 1);
}

TEST_F(TransitionEffectTest, DrawsTheCoverThenTheColourOverTheWholeCanvas) {
    // At cover 0 nothing is filled, not even a transparent rectangle.
    EXPECT_TRUE(Draw().empty());
    effect->SetColorMode(TransitionEffect::ColorOverWhole);
    effect->SetFadeColor({1, 1, 1, 1});
    effect->SetTransitionTime(static_cast<float>(MicrosToSeconds(60 * FrameMicros)));
    effect->FadeOut();
    frames.RunFrames(30);
    const auto fills = Draw();
    ASSERT_EQ(fills.size(), 2u);
    for (const auto& fill : fills) {
        EXPECT_FLOAT_EQ(fill.rect.width, Canvas::ReferenceWidth);
        EXPECT_FLOAT_EQ(fill.rect.height, Canvas::ReferenceHeight);
    }
    // Black cover comes first and the fade colour over it. Halfway through, both have alpha 0.5.
    EXPECT_EQ(fills[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(fills[1].color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(TransitionEffectTest, BlindsCloseEachSlatAndAStageIsDrawnOnlyWhenSwitchedOn) {
    TransitionMaterial blinds = TransitionMaterial::ForShader(TransitionShaders::Blinds);
    // Four slats on a canvas 1920 high are 480 each, so at half cover each fill is 240 high. The
    // first fill sits at y = 480 * 3 = 1440 and the last at 0. Their alpha stays 1, because blinds
    // cover by growing and not by fading in.
    blinds.SetInt("numberOfBlinds", 4);
    effect->SetMaterial(0, blinds);
    effect->SetMaterial(1, TransitionMaterial::ForShader(TransitionShaders::Cells));
    effect->SetTransitionTime(static_cast<float>(MicrosToSeconds(60 * FrameMicros)));
    effect->FadeOut();
    frames.RunFrames(30);
    auto fills = Draw();
    ASSERT_EQ(fills.size(), 4u);  // the cells of stage 1 wait for their switch
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(fills[i].rect.height, 1920.0f / 8);  // half of each slat
        EXPECT_FLOAT_EQ(fills[i].rect.y, 1920.0f / 4 * static_cast<float>(3 - i));
        EXPECT_EQ(fills[i].color.a, 1);
    }
    // The first switch turns on stage 1, which adds its default 6 * 10 cells to the four slats: 64
    // fills in all.
    effect->SetUseShader({true, false});
    EXPECT_EQ(Draw().size(), 4u + 6 * 10);
}

TEST_F(TransitionEffectTest, AnAbsurdPieceCountIsBounded) {
    TransitionMaterial cells = TransitionMaterial::ForShader(TransitionShaders::Cells);
    cells.SetInt("horizontalCells", 1'000'000);
    cells.SetInt("verticalCells", -5);
    effect->SetMaterial(0, cells);
    effect->SetTransitionTime(0);
    effect->FadeOut();
    frames.RunFrames(1);
    // A million cells across is cut to 64, and the negative count gives 10, the same factor an
    // untouched Cells material has. This bounds the number of fills per drawing.
    EXPECT_EQ(Draw().size(), 64u * 10);
}

TEST_F(TransitionEffectTest, SettingsRejectWhatNoPresetCarries) {
    EXPECT_THROW(effect->SetColorMode(3), ArgumentOutOfRange);
    EXPECT_THROW(effect->SetColorMode(-1), ArgumentOutOfRange);
    EXPECT_THROW(effect->Material(3), ArgumentOutOfRange);
    EXPECT_THROW(effect->SetMaterial(-1, {}), ArgumentOutOfRange);
    EXPECT_EQ(effect->Material(1), nullptr);
    // Stage 1 has no material, hence NullReference. Stage 0 has one, so there the name is what
    // fails: numberOfBlinds is an int parameter refused by the float setter, and amount_0 is
    // refused by the int setter.
    EXPECT_THROW(effect->SetFloatParameter(1, "amount", 1), NullReference);
    EXPECT_THROW(effect->SetFloatParameter(0, "numberOfBlinds", 1), LookupError);
    EXPECT_THROW(effect->SetIntParameter(0, "amount_0", 1), LookupError);
    effect->SetFloatParameter(0, "amount", 0.25f);
    effect->SetIntParameter(0, "numberOfBlinds", 5);
    EXPECT_EQ(effect->Material(0)->Float("amount"), 0.25f);
    EXPECT_EQ(effect->Material(0)->Int("numberOfBlinds"), 5);
    // Clearing stage 0 puts the Fade material back instead of leaving it null, unlike stage 1,
    // which starts out empty.
    effect->ClearMaterial(0);
    ASSERT_NE(effect->Material(0), nullptr);
    EXPECT_EQ(*effect->Material(0), TransitionMaterial::ForShader(TransitionShaders::Fade));
}

TEST(TransitionShaders, TheCatalogueNamesOnlyParametersPresetsCarry) {
    // The totals are pinned, so adding or removing a catalogue parameter means changing these
    // numbers as well.
    EXPECT_EQ(TransitionShaders::FloatParameters().size(), 19u);
    EXPECT_EQ(TransitionShaders::IntParameters().size(), 9u);
    EXPECT_TRUE(TransitionShaders::ParametersOf(TransitionShaders::Fade).empty());
    EXPECT_TRUE(TransitionShaders::ParametersOf(99).empty());
    EXPECT_FALSE(TransitionShaders::IsKnown(99));
    EXPECT_THAT(TransitionShaders::ParametersOf(TransitionShaders::Blinds),
                ::testing::ElementsAre("numberOfBlinds"));
    // Relies on shader ids running from 0 without a gap, since the loop stops at the first unknown
    // id.
    for (int shader = 0; TransitionShaders::IsKnown(shader); ++shader) {
        for (auto name : TransitionShaders::ParametersOf(shader)) {
            EXPECT_TRUE(TransitionShaders::IsFloatParameter(name) ||
                        TransitionShaders::IsIntParameter(name))
                << name;
        }
    }
}

TEST_F(TransitionEffectTest, DestroyingTheEffectMidFadeDropsTheFade) {
    effect->FadeOut([&] { ++outDone; });
    frames.RunFrames(5);
    // Destroy is followed by a collection so the node is really gone before more frames run. A
    // fade still held by the tween manager would then update a dead effect or call back, which the
    // two checks at the end rule out.
    effect->Destroy();
    Node::CollectDestroyed();
    effect = nullptr;
    frames.RunFrames(60);
    EXPECT_EQ(outDone, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TransitionEffectTest, ACloneTakesTheSettingsButNotTheFade) {
    effect->SetTransitionTime(0.25f);
    effect->SetColorMode(TransitionEffect::ColorOverSecondHalf);
    effect->FadeOut([&] { ++outDone; });
    frames.RunFrames(3);
    // Cloned in the middle of a fade. The copy owns the twin, which is a borrowed pointer, and the
    // original must carry on to its end and call back once.
    auto copy = effect->Clone();
    auto* twin = dynamic_cast<TransitionEffect*>(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->TransitionTime(), 0.25f);
    EXPECT_EQ(twin->ColorMode(), TransitionEffect::ColorOverSecondHalf);
    EXPECT_FALSE(twin->IsFading());
    frames.RunFrames(15);
    EXPECT_EQ(effect->Cover(), 1);
    EXPECT_EQ(outDone, 1);
}

}  // namespace
}  // namespace Platform
