/*
 * Checks the feedback a button gives by scale, colour and sound as it is pressed, released,
 * disabled, hidden or copied. The fixture builds a scene with one button, gives each state its own
 * scale and colour, and counts clicks and sounds. Tests send pointer input through the scene's
 * driver and then let time run, because scale and colour move over a transition rather than jump.
 * A check on either after input needs that wait first.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "presentation/Button.h"

using Corvane::UIExtension::Button;
using Corvane::UIExtension::TransitionType;
using Platform::Color;
using Platform::Vec2;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        button->SetSizeDelta({400, 160});
        button->transitionDuration = 0.1f;
        button->scaleFactorOnPressed = 0.9f;
        button->scaleFactorOnDisabled = 0.8f;
        button->colorOnNormal = {1, 1, 1, 1};
        button->colorOnPressed = {0.5f, 0.5f, 0.5f, 1};
        button->colorOnDisabled = {0.2f, 0.2f, 0.2f, 0.5f};
        button->onClick.AddListener([this] { ++clicks; });
        // The click sound is a static of Button, shared by all buttons, so each test installs its
        // own counter here.
        Button::clickSound.Set(sound);
    }

    struct CountedSound : Corvane::UIExtension::ButtonClickSound {
        int played = 0;
        void PlayButtonClick() override { ++played; }
    };

    Platform::Testing::UiTestScene ui;
    Button* button = ui.Scene().MainLayer().Add<Button>("Button");
    int clicks = 0;
    CountedSound sound;
    // Another name for the counter inside the sound, so a test can also reset it by assignment. It
    // must be declared after the sound it refers to.
    int& sounds = sound.played;

    Vec2 Centre() { return ui.driver.ScreenCenter(*button); }
    // 0.2 seconds is twice the 0.1 second transition, so scale and colour have reached their
    // targets.
    void Settle() { ui.driver.RunFor(0.2); }
    float Scale() const { return button->LocalScale().x; }
};

TEST_F(ButtonTest, APressShrinksAndDarkensAndTheReleaseSoundsAndSpringsBack) {
    ui.driver.Press(Centre());
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(button->Color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(sounds, 0) << "the sound comes with the release";

    ui.driver.Release(Centre());
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(button->Color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AReleaseOutsideTheButtonSoundsButRunsNoAction) {
    ui.driver.Press(Centre());
    ui.driver.Move({1000, 1800});
    ui.driver.Release({1000, 1800});
    Settle();
    // The sound belongs to the release and not to the click, so it plays even when the action does
    // not run.
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, ANotInteractableButtonShowsItAndIgnoresTaps) {
    button->Interactable(false);
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_EQ(button->Color(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));

    // Tries both ways to get a sound, a full tap and a press lifted elsewhere.
    ui.driver.Tap(*button);
    ui.driver.Press(Centre());
    Settle();
    ui.driver.Release({1000, 1800});
    Settle();
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(clicks, 0);
    // Still the disabled scale: the press did not pull it to 0.9.
    EXPECT_FLOAT_EQ(Scale(), 0.8f);

    button->Interactable(true);
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(button->Color(), (Color{1, 1, 1, 1}));
    ui.driver.Tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnlyTheFlaggedFeedbackIsGiven) {
    struct Case {
        TransitionType flags;
        bool scales;
        bool fades;
        bool sounds;
    };
    const Case cases[] = {
        {TransitionType::None, false, false, false},
        {TransitionType::Scale, true, false, false},
        {TransitionType::ColorFade, false, true, false},
        {TransitionType::Sound, false, false, true},
        {TransitionType::Scale | TransitionType::Sound, true, false, true},
    };
    // One button serves all the cases, so each must end released and settled at rest, or the next
    // would start from a wrong scale or colour.
    for (const Case& c : cases) {
        button->transitionType = c.flags;
        sounds = 0;
        ui.driver.Press(Centre());
        Settle();
        EXPECT_EQ(Scale() != 1.0f, c.scales) << static_cast<int>(c.flags);
        EXPECT_EQ(button->Color() != Color(1, 1, 1, 1), c.fades) << static_cast<int>(c.flags);
        ui.driver.Release(Centre());
        Settle();
        EXPECT_EQ(sounds, c.sounds ? 1 : 0) << static_cast<int>(c.flags);
    }
}

TEST_F(ButtonTest, AButtonHiddenWhileHeldComesBackAtRest) {
    ui.driver.Press(Centre());
    // Half of the transition, so the button is hidden between two states.
    ui.driver.RunFor(0.05);
    button->SetActive(false);
    ui.driver.Release(Centre());
    button->SetActive(true);
    // No time has run since it was shown again, so rest is reached at once and not by a
    // transition.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(button->Color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(sounds, 0);
}

TEST_F(ButtonTest, ACopyLabelsItselfAndFeedsBackOnItsOwn) {
    auto* label = button->Add<Platform::Text>("Label", "OK");
    button->text = label;
    // The clone is held by "copy"; twin only points into it.
    auto copy = button->Clone();
    auto* twin = dynamic_cast<Button*>(copy.get());
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->text, nullptr);
    // The copy's text must be its own child label, or changing one button's label would change the
    // other's.
    EXPECT_NE(twin->text, label);
    EXPECT_EQ(twin->text->Parent(), twin);
    EXPECT_FLOAT_EQ(twin->scaleFactorOnPressed, 0.9f);
    // Tuned values are copied but listeners are not: the fixture's click counter stays with the
    // original.
    EXPECT_EQ(twin->onClick.ListenerCount(), 0u);
}

}  // namespace
