#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/transition/TransitionShaders.h"
#include "presentation/TransitionPresetData.h"

using Corvane::Data::TransitionPresetData;
using nlohmann::json;

TEST(TransitionPresetData, ReadsEveryStageParameterByItsFullName) {
    json object = {{"transitionTime", 0.25},
                   {"fadeType", 2},
                   {"fadeColor", {1, 0.5, 0, 1}},
                   {"useShader", {true, false}},
                   {"selectedShaders", {4, 5, 6}},
                   {"amount_0", 0.5},
                   {"wavelength2_2", 3.5},
                   {"verticalCells_1", 12},
                   {"bounces_2", -2}};
    TransitionPresetData preset = TransitionPresetData::FromJson(object);
    EXPECT_FLOAT_EQ(preset.transitionTime, 0.25f);
    EXPECT_EQ(preset.fadeType, 2);
    EXPECT_EQ(preset.fadeColor, (Platform::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(preset.useShader, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(preset.selectedShaders, (std::array<int, 3>{4, 5, 6}));
    EXPECT_FLOAT_EQ(preset.amount_0, 0.5f);
    EXPECT_FLOAT_EQ(preset.wavelength2_2, 3.5f);
    EXPECT_EQ(preset.verticalCells_1, 12);
    EXPECT_EQ(preset.bounces_2, -2);
    // The same values through the by-name access the effect uses, and nothing leaks into
    // the other stages.
    EXPECT_EQ(preset.FloatParameter("wavelength2", 2), 3.5f);
    EXPECT_EQ(preset.FloatParameter("wavelength2", 1), 0.0f);
    EXPECT_EQ(preset.IntParameter("verticalCells", 1), 12);
    EXPECT_EQ(preset.IntParameter("verticalCells", 0), 0);
}

TEST(TransitionPresetData, NamesOutsideTheListOrStagesOutsideTheRangeAreAbsent) {
    TransitionPresetData preset;
    EXPECT_EQ(preset.FloatParameter("bounces", 0), std::nullopt);  // an integer parameter
    EXPECT_EQ(preset.IntParameter("amount", 0), std::nullopt);
    EXPECT_EQ(preset.FloatParameter("amount", 3), std::nullopt);
    EXPECT_EQ(preset.FloatParameter("amount", -1), std::nullopt);
    EXPECT_EQ(preset.FloatParameter("glow", 0), std::nullopt);
}

// The effect's catalogue and the preset's fields are two lists that must agree: every
// parameter the effect may read is a field of every stage.
TEST(TransitionPresetData, EveryCatalogueParameterIsReadableAtEveryStage) {
    TransitionPresetData preset;
    for (int stage = 0; stage < TransitionPresetData::StageCount; ++stage) {
        for (auto name : Platform::TransitionShaders::FloatParameters()) {
            EXPECT_TRUE(preset.FloatParameter(name, stage)) << name << " " << stage;
        }
        for (auto name : Platform::TransitionShaders::IntParameters()) {
            EXPECT_TRUE(preset.IntParameter(name, stage)) << name << " " << stage;
        }
    }
}

TEST(TransitionPresetData, MalformedPresetsAreDataErrors) {
    const json cases[] = {
        {{"transitionTme", 1.0}},             // a misspelt field
        {{"amount_3", 1.0}},                  // no fourth stage
        {{"transitionTime", "1"}},            // a number as text
        {{"bounces_0", 1.5}},                 // a float where an integer belongs
        {{"fadeType", 4294967296LL}},         // beyond 32 bits
        {{"fadeColor", {1, 1, 1}}},           // three components
        {{"fadeType", 3}},                    // no such colour mode
        {{"useShader", {true}}},              // one switch
        {{"selectedShaders", {1, 2, 3, 4}}},  // four stages
        json::array({1, 2}),                  // not an object
    };
    for (const auto& object : cases) {
        EXPECT_THROW(TransitionPresetData::FromJson(object), Platform::DataError) << object.dump();
    }
    EXPECT_THROW(TransitionPresetData::ListFromJson(json::object()), Platform::DataError);
}

TEST(TransitionPresetData, TheShippedListStartsWithTheSceneFlowsBlackFade) {
    auto presets =
        TransitionPresetData::LoadList(LF_SOURCE_DIR "/content/Layout/TransitionPresets.json");
    ASSERT_GE(presets.size(), 1u);
    EXPECT_GT(presets[0].transitionTime, 0.0f);
    EXPECT_EQ(presets[0].fadeColor, (Platform::Color{0, 0, 0, 1}));
    EXPECT_THROW(TransitionPresetData::LoadList(LF_SOURCE_DIR "/content/Layout/missing.json"),
                 Platform::DataError);
}
