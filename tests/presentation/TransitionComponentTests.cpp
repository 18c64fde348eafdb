/*
 * Runs fades on a headless scene and checks how a preset number becomes a time, a colour mode, a
 * colour and shader stages on the effect. FadeOut and FadeIn return the fade's length in seconds;
 * the timing tests advance the scene by about that much and then look at the cover value and the
 * completion action. The chosen preset stays in force between calls and -1 reuses it, so the order
 * of the fades inside a test matters.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Errors.h"
#include "presentation/TransitionComponent.h"

using Corvane::Data::TransitionPresetData;
using Corvane::Utility::TransitionComponent;
using Platform::Color;

namespace {

TransitionPresetData Preset(float time, int fadeType, Color color) {
    TransitionPresetData preset;
    preset.transitionTime = time;
    preset.fadeType = fadeType;
    preset.fadeColor = color;
    return preset;
}

const Color Black{0, 0, 0, 1};
const Color White{1, 1, 1, 1};
const Color Red{0.5f, 0, 0, 1};

// The three presets differ in time, mode and colour, so a value read from the effect tells which
// preset it came from. Members are built in declaration order: the scene, the component inside it,
// then the reference to its effect.
class TransitionTest : public ::testing::Test {
protected:
    Platform::Testing::UiTestScene ui;
    TransitionComponent& fades = ui.Scene().Emplace<TransitionComponent>(
        ui.Scene().TransitionLayer(), ui.tweens,
        std::vector<TransitionPresetData>{Preset(0.5f, 0, Black), Preset(1.0f, 1, White),
                                          Preset(2.0f, 2, Red)});
    Platform::TransitionEffect& effect = *fades.transitionEffect;
};

TEST_F(TransitionTest, ANumberOutsideThePresetsFallsBackToPresetZero) {
    fades.FadeIn(2, {});  // leave the effect on another preset first
    // Three presets make 0 to 2 valid: 3 is the first number too high, and -2 the first negative
    // one that is not the "keep" marker -1.
    for (int id : {7, 3, -2}) {
        EXPECT_FLOAT_EQ(fades.FadeOut(id), 0.5f) << id;
        EXPECT_EQ(effect.ColorMode(), 0) << id;
        EXPECT_EQ(effect.FadeColor(), Black) << id;
        // Puts the effect in mode 1, so that the next turn cannot pass on the mode left by this
        // one.
        fades.FadeIn(1);
    }
}

TEST_F(TransitionTest, MinusOneKeepsTheLastPresetAndAFadeInKeepsTheColour) {
    EXPECT_FLOAT_EQ(fades.FadeOut(2), 2.0f);
    EXPECT_EQ(effect.FadeColor(), Red);
    EXPECT_FLOAT_EQ(fades.FadeIn(-1), 2.0f);
    EXPECT_EQ(effect.ColorMode(), 2);

    // A fade-in takes the preset's time and mode but returns from the fade-out's colour.
    EXPECT_FLOAT_EQ(fades.FadeIn(1), 1.0f);
    EXPECT_EQ(effect.ColorMode(), 1);
    EXPECT_EQ(effect.FadeColor(), Red);
    // The time is now preset 1's 1.0 while the colour is still preset 2's red: -1 does not load
    // preset 1 again, so its white is not picked up.
    EXPECT_FLOAT_EQ(fades.FadeOut(-1), 1.0f);
    EXPECT_EQ(effect.FadeColor(), Red);
}

TEST_F(TransitionTest, TheActionRunsOnceWhenTheFadeHasFinished) {
    int outs = 0;
    int ins = 0;
    const float seconds = fades.FadeOut(0, [&] { ++outs; });
    // Stops 0.05 s before the end of the 0.5 s fade; the next run goes 0.05 s past it, so the
    // action has to fall inside that window.
    ui.driver.RunFor(seconds - 0.05);
    EXPECT_EQ(outs, 0);
    ui.driver.RunFor(0.1);
    EXPECT_EQ(outs, 1);
    EXPECT_FLOAT_EQ(effect.Cover(), 1.0f);

    EXPECT_FLOAT_EQ(fades.FadeIn(-1, [&] { ++ins; }), seconds);
    ui.driver.RunFor(2.0);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 1);
    EXPECT_FLOAT_EQ(effect.Cover(), 0.0f);
}

TEST_F(TransitionTest, AFadeInStartedFromTheFadeOutsActionRuns) {
    // The scene flow's hand-over: the change and the fade-in happen in the fade-out's action,
    // while the finished fade is still being completed.
    int ins = 0;
    const float seconds = fades.FadeOut(0, [&] { fades.FadeIn(0, [&] { ++ins; }); });
    // Ends 0.05 s after the fade-out does, so the inner fade-in has begun but has most of its 0.5
    // s left.
    ui.driver.RunFor(seconds + 0.05);
    EXPECT_TRUE(effect.IsFading());
    EXPECT_LT(effect.Cover(), 1.0f);
    ui.driver.RunFor(seconds);
    EXPECT_EQ(ins, 1);
    EXPECT_FLOAT_EQ(effect.Cover(), 0.0f);
}

TEST_F(TransitionTest, StagesTakeTheirShadersAndOnlyTheParametersTheseRead) {
    TransitionPresetData staged = Preset(0.7f, 1, White);
    staged.useShader = {true, false};
    staged.selectedShaders = {1, 2, 1};
    staged.numberOfBlinds_0 = 5;
    staged.horizontalCells_0 = 11;  // not read by the blinds
    staged.amount_0 = 0.3f;         // not read by anything
    staged.horizontalCells_1 = 3;
    staged.verticalCells_1 = 4;
    staged.numberOfBlinds_2 = 9;  // stage 2 is off
    // Becomes number 3, behind the fixture's three presets.
    fades.transitionPresets.push_back(staged);

    EXPECT_FLOAT_EQ(fades.FadeOut(3), 0.7f);
    EXPECT_EQ(effect.UseShader(), (std::array<bool, 2>{true, false}));
    EXPECT_EQ(effect.SelectedShaders(), (std::array<int, 3>{1, 2, 1}));
    const Platform::TransitionMaterial* blinds = effect.Material(0);
    ASSERT_NE(blinds, nullptr);
    EXPECT_EQ(blinds->shader, 1);
    // Comparing the whole map also proves that horizontalCells was left out, which a lookup of
    // numberOfBlinds alone would miss.
    EXPECT_EQ(blinds->ints, (std::map<std::string, int, std::less<>>{{"numberOfBlinds", 5}}));
    EXPECT_TRUE(blinds->floats.empty());
    const Platform::TransitionMaterial* cells = effect.Material(1);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->shader, 2);
    EXPECT_EQ(cells->Int("horizontalCells"), 3);
    EXPECT_EQ(cells->Int("verticalCells"), 4);
    // The two switches belong to stages 1 and 2; stage 0 has none. The second is false, so stage 2
    // gets no material although a shader is selected for it.
    EXPECT_EQ(effect.Material(2), nullptr);

    // Back to a plain preset: the extra stages are cleared.
    fades.FadeIn(0);
    EXPECT_EQ(effect.Material(0)->shader, 0);
    EXPECT_EQ(effect.Material(1), nullptr);
}

TEST_F(TransitionTest, AnEmptyPresetListIsAnErrorUnlessNoPresetIsAsked) {
    fades.transitionPresets.clear();
    EXPECT_THROW(fades.FadeOut(0), Platform::DataError);
    EXPECT_THROW(fades.FadeIn(5), Platform::DataError);
    EXPECT_NO_THROW(fades.FadeOut(-1));
}

TEST_F(TransitionTest, TheEffectLiesBelowThePopupLayer) {
    EXPECT_EQ(effect.Parent(), &ui.Scene().TransitionLayer());
    EXPECT_LT(ui.Scene().TransitionLayer().SiblingIndex(), ui.Scene().PopupLayer().SiblingIndex());
}

TEST(TransitionGet, WithoutTheComponentANullReferenceWithoutMessage) {
    Platform::Testing::UiTestScene ui;
    try {
        TransitionComponent::Get();
        FAIL();
    } catch (const Platform::NullReference& e) {
        EXPECT_EQ(std::string(e.what()), Platform::NullReference().what());
    }
    auto& made = ui.Scene().Emplace<TransitionComponent>(ui.Scene().TransitionLayer(), ui.tweens,
                                                         TransitionComponent::LoadPresets());
    EXPECT_EQ(&TransitionComponent::Get(), &made);
}

TEST(TransitionPresets, EveryShippedPresetApplies) {
    Platform::Testing::UiTestScene ui;
    auto presets = TransitionComponent::LoadPresets();
    ASSERT_GE(presets.size(), 3u);
    auto& fades =
        ui.Scene().Emplace<TransitionComponent>(ui.Scene().TransitionLayer(), ui.tweens, presets);
    for (int id = 0; id < static_cast<int>(presets.size()); ++id) {
        EXPECT_FLOAT_EQ(fades.FadeOut(id), presets[static_cast<std::size_t>(id)].transitionTime);
        EXPECT_FLOAT_EQ(fades.FadeIn(id), presets[static_cast<std::size_t>(id)].transitionTime);
    }
}

}  // namespace
