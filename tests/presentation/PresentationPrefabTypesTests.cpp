/*
 * Parses small button prefabs from text and checks the button that comes out. Values reach it in
 * two layers, first the layout section that the prefab names and then the prefab's own keys, and a
 * label name is resolved to a child text. The prefab types and layout values are shared by the
 * whole process, so the fixture sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PrefabTypes.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "presentation/PresentationPrefabTypes.h"

namespace {

using Corvane::UIExtension::Button;
using Corvane::UIExtension::TransitionType;

class PresentationPrefabTypesTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::LayoutValues::ResetForTests();
        Corvane::UIExtension::RegisterPresentationPrefabTypes();
    }
    void TearDown() override {
        // Undoes the registration from SetUp, so that tests running later do not find these types
        // or values.
        Platform::PrefabTypes::ResetForTests();
        Platform::LayoutValues::ResetForTests();
    }
};

TEST_F(PresentationPrefabTypesTest, AButtonTakesItsFeedbackAndLabelFromThePrefab) {
    Platform::LayoutValues::LoadText(R"({"Button": {"transitionDuration": 0.25,
        "scaleFactorOnPressed": 0.9, "colorOnPressed": "#808080"}})");
    // The prefab repeats scaleFactorOnPressed from the section with another number, to show which
    // of the two wins. It leaves out colorOnPressed, which must then come from the section.
    auto root = Platform::Prefab::Parse(R"({
        "type": "Button", "name": "Answer", "layoutValues": "Button",
        "scaleFactorOnPressed": 0.94, "scaleFactorOnDisabled": 0.8, "transitionType": 3,
        "colorOnNormal": "#FFFFFF", "colorOnDisabled": [1, 1, 1, 0.5], "label": "Label",
        "interactable": true,
        "children": [{"type": "Text", "name": "Label", "text": "Go"}]})",
                                        "Answer.json")
                    ->Build();
    auto& button = dynamic_cast<Button&>(*root);
    // The section's values, then the prefab's own over them.
    EXPECT_FLOAT_EQ(button.transitionDuration, 0.25f);
    EXPECT_EQ(button.colorOnPressed, Platform::Color::FromBytes(0x80, 0x80, 0x80));
    // 0.94 from the prefab, not 0.9 from the section.
    EXPECT_FLOAT_EQ(button.scaleFactorOnPressed, 0.94f);
    EXPECT_FLOAT_EQ(button.scaleFactorOnDisabled, 0.8f);
    // The number is a set of flags, so 3 turns on both kinds of feedback.
    EXPECT_EQ(button.transitionType, TransitionType::Scale | TransitionType::ColorFade);
    EXPECT_EQ(button.colorOnDisabled, (Platform::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(button.text, &Platform::FindRequired<Platform::Text>(button, "Label"));
    EXPECT_EQ(button.text->String(), "Go");
}

TEST_F(PresentationPrefabTypesTest, AButtonRefusesKeysItDoesNotHave) {
    // Build is not called in either case, so the refusal already comes from Parse.
    EXPECT_THROW(
        Platform::Prefab::Parse(R"({"type": "Button", "colorOnHover": "#FFFFFF"})", "Answer.json"),
        Platform::PrefabError);
    // The key is a valid one here, but no child has the name it gives.
    EXPECT_THROW(
        Platform::Prefab::Parse(R"({"type": "Button", "label": "Missing"})", "Answer.json"),
        Platform::PrefabError);
}

}  // namespace
