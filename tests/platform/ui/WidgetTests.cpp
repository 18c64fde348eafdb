/*
 * Drives buttons, sliders and drop-downs with pointer events and checks which listeners run, in
 * which order and with which values. The stages put a widget on a canvas with an input system over
 * it and log what it raises. Each test builds its own stage, so logs start empty, but within a
 * test a log grows until it is cleared. Later expectations therefore often repeat earlier entries
 * to show that nothing was added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using Platform::PushButton;
using Platform::Vec2;

// A button of 200 x 100 centred on the canvas, and a log of what it raised.
struct ButtonStage : Platform::Testing::Stage {
    // Stage is the base class, so its canvas already exists when this initialiser runs.
    PushButton* button = canvas.MainLayer().Add<PushButton>("Button");
    std::vector<std::string> log;

    // The listeners capture this, so a ButtonStage must stay where it was built and not be copied
    // or moved.
    ButtonStage() {
        button->SetSizeDelta({200, 100});
        button->onPress.AddListener([this] { log.push_back("press"); });
        button->onRelease.AddListener([this] { log.push_back("release"); });
        button->onClick.AddListener([this] { log.push_back("click"); });
    }
    Vec2 Centre() const { return ScreenCentre(*button); }
    // 400 units below the centre on a y-down screen, well past the button's half height of 50.
    Vec2 Outside() const { return Centre() + Vec2{0, 400}; }
};

using Log = std::vector<std::string>;

TEST(PushButton, TapPressesReleasesAndClicksInThatOrder) {
    ButtonStage s;
    s.input.Tap(s.Centre());
    EXPECT_EQ(s.log, (Log{"press", "release", "click"}));
    EXPECT_FALSE(s.button->IsPressed());
}

TEST(PushButton, ReleaseOutsideIsAReleaseWithoutClick) {
    ButtonStage s;
    s.input.PointerDown(s.Centre());
    EXPECT_TRUE(s.button->IsPressed());
    s.input.PointerMove(s.Outside());
    s.input.PointerUp(s.Outside());
    EXPECT_EQ(s.log, (Log{"press", "release"}));

    // Going out and coming back before lifting still clicks: the press held the pointer.
    s.log.clear();
    s.input.PointerDown(s.Centre());
    s.input.PointerMove(s.Outside());
    s.input.PointerMove(s.Centre());
    s.input.PointerUp(s.Centre());
    EXPECT_EQ(s.log, (Log{"press", "release", "click"}));
}

// The button that takes the press also gets the release, wherever the pointer is lifted. A click
// needs the press and the lift on the same button.
TEST(PushButton, PointerCaptureKeepsOtherButtonsOutOfAPress) {
    ButtonStage s;
    auto* other = s.canvas.MainLayer().Add<PushButton>("Other");
    other->SetSizeDelta({200, 100});
    other->SetAnchoredPosition({0, -400});  // where Outside() is
    Log otherLog;
    other->onRelease.AddListener([&] { otherLog.push_back("release"); });
    other->onClick.AddListener([&] { otherLog.push_back("click"); });

    s.input.PointerDown(s.Centre());
    s.input.PointerUp(s.Outside());  // lifted over the other button
    EXPECT_EQ(s.log, (Log{"press", "release"}));
    EXPECT_TRUE(otherLog.empty());

    s.input.PointerDown(s.Outside());  // pressed elsewhere, lifted over the first button
    s.input.PointerUp(s.Centre());
    // The log was not cleared, so the same two entries mean the first button heard nothing of the
    // second press.
    EXPECT_EQ(s.log, (Log{"press", "release"}));
    EXPECT_EQ(otherLog, (Log{"release"}));
}

TEST(PushButton, NotInteractableIgnoresPressReleaseAndClick) {
    ButtonStage s;
    s.button->SetInteractable(false);
    s.input.Tap(s.Centre());
    EXPECT_TRUE(s.log.empty());

    // Made non-interactable while held: the release and the click are ignored as well.
    s.button->SetInteractable(true);
    s.input.PointerDown(s.Centre());
    s.button->SetInteractable(false);
    s.input.PointerUp(s.Centre());
    // Whether the button is interactable counts at each event, not just at the press: the press
    // stays logged and nothing follows it.
    EXPECT_EQ(s.log, (Log{"press"}));
}

TEST(PushButton, ListenersAreAddedRemovedAndClearedAlone) {
    ButtonStage s;
    int a = 0, b = 0;
    // The returned id is the only handle for removing this one listener later.
    int idA = s.button->onClick.AddListener([&] { ++a; });
    s.button->onClick.AddListener([&] { ++b; });
    s.input.Tap(s.Centre());
    s.button->onClick.RemoveListener(idA);
    s.input.Tap(s.Centre());
    // The first tap reaches both counters and the second only b, giving 1 and 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // This also drops the stage's own click logger, which is why "click" is missing from the log
    // below.
    s.button->onClick.RemoveAllListeners();
    s.log.clear();
    s.input.Tap(s.Centre());
    EXPECT_EQ(s.log, (Log{"press", "release"}));  // other events keep their listeners
}

// The listener destroys the parent of the button that is raising the event, so the button must
// survive until its own event has finished.
TEST(PushButton, AClickMayDestroyThePopupItSitsIn) {
    Platform::Testing::Stage s;
    auto* popup = s.canvas.PopupLayer().Add<Platform::Node>("Popup");
    auto* close = popup->Add<PushButton>("Close");
    close->SetSizeDelta({200, 100});
    int released = 0;
    close->onRelease.AddListener([&] { ++released; });
    close->onClick.AddListener([popup] { popup->Destroy(); });
    // The handle notices the destruction, which the raw pointer cannot do.
    Platform::NodeHandle handle(popup);
    s.input.Tap(s.ScreenCentre(*close));
    // The release is raised before the click, so it is still counted although the click removes
    // the popup.
    EXPECT_EQ(released, 1);
    // The handle is already empty and the layer has already let go of the popup, before the update
    // that frees the memory.
    EXPECT_FALSE(handle);
    EXPECT_EQ(s.canvas.PopupLayer().ChildCount(), 0u);
    s.canvas.Update(1.0f / 60);  // frees it
}

TEST(Slider, SetValueNotifiesChangesOnlyAndSetWithoutNotifyNever) {
    // No canvas or input is needed: the value rules work on a slider that stands alone.
    Platform::Slider slider;
    slider.SetRange(0, 5);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider.SetValue(4.5f);
    slider.SetValue(4.5f);  // unchanged
    slider.SetValue(9);     // clamped to the top
    slider.SetValueWithoutNotify(2);
    // Four calls give two events: the repeated 4.5 changes nothing, 9 is cut to 5, and the silent
    // 2 still moves the value, to 2 / 5 = 0.4 of the range.
    EXPECT_EQ(seen, (std::vector<float>{4.5f, 5.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);

    slider.SetWholeNumbers(true);
    // Rounded to 3, which differs from the current 2 and so raises an event.
    slider.SetValue(3.4f);
    EXPECT_EQ(seen.back(), 3.0f);
    // The current 3 lies above the new top, so it is cut to 1 and listeners are told.
    slider.SetRange(0, 1);  // the value follows the new range, and says so
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST(Slider, PressAndDragMoveTheValueToThePointer) {
    Platform::Testing::Stage s;
    auto* slider = s.canvas.MainLayer().Add<Platform::Slider>();
    slider->SetSizeDelta({800, 60});  // x from 140 to 940
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    float y = Platform::Canvas::ReferenceHeight / 2;

    // The value is the pointer's share of the width: 600 / 800 = 0.75 at the press, then 200 / 800
    // = 0.25 after the move.
    s.input.PointerDown({140 + 600, y});
    s.input.PointerMove({140 + 200, y});  // no threshold for a slider
    s.input.PointerUp({140 + 200, y});
    // Two events, not three: lifting where the last move ended changes nothing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.75f, 1e-4);
    EXPECT_NEAR(seen[1], 0.25f, 1e-4);
    // The fill covers the value's share of the bar, 0.25 * 800 = 200.
    EXPECT_NEAR(slider->Fill()->Width(), 200, 1e-3);

    slider->SetInteractable(false);
    s.input.Tap({140 + 800, y});
    EXPECT_EQ(seen.size(), 2u);
}

struct DropdownStage : Platform::Testing::Stage {
    Platform::Dropdown* dropdown = canvas.MainLayer().Add<Platform::Dropdown>();
    std::vector<int> seen;

    DropdownStage() {
        dropdown->SetOptions({"English", "한국어", "日本語", "Tiếng Việt"});
        dropdown->onValueChanged.AddListener([this](int v) { seen.push_back(v); });
    }
    // Rows are found by name, numbered from 0 like the options. Call this only while the list is
    // open, since the list is used without a check.
    Platform::Node* Item(int i) const {
        return dropdown->List()->Content()->Find("Item " + std::to_string(i));
    }
};

TEST(Dropdown, SetWithoutNotifyChangesTheCaptionButRaisesNothing) {
    DropdownStage s;
    s.dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(s.dropdown->Value(), 2);
    EXPECT_EQ(s.dropdown->CaptionText()->String(), "日本語");
    // Already 2 from the silent set, so no event follows and the log holds only the 3 from the
    // next call.
    s.dropdown->SetValue(2);
    s.dropdown->SetValue(7);  // clamped to the last option
    EXPECT_EQ(s.seen, (std::vector<int>{3}));
    // The value drops from 3 to 0 silently, so the log stays as it was.
    s.dropdown->SetOptions({"English"});  // shrinking the list keeps the value inside it
    EXPECT_EQ(s.dropdown->Value(), 0);
    EXPECT_EQ(s.seen, (std::vector<int>{3}));
}

TEST(Dropdown, OpensAboveEverythingAndPickingAnotherOptionNotifiesOnce) {
    DropdownStage s;
    // Something already on the popup layer, so that the list has to open on a layer of its own,
    // the overlay.
    auto* popupCover = s.canvas.PopupLayer().Add<Platform::Image>("Cover");
    popupCover->SetSizeDelta({10, 10});
    s.Tap(*s.dropdown);
    ASSERT_TRUE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.dropdown->List()->Parent(), &s.canvas.OverlayLayer());
    EXPECT_EQ(s.dropdown->List()->Content()->ChildCount(), 4u);
    EXPECT_EQ(s.Item(3)->Find<Platform::Text>("Item Label")->String(), "Tiếng Việt");
    // The list hangs below the drop-down.
    EXPECT_NEAR(s.dropdown->List()->CanvasRect().YMax(), s.dropdown->CanvasRect().y, 1e-3);

    s.Tap(*s.Item(1));
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.seen, (std::vector<int>{1}));
    EXPECT_EQ(s.dropdown->CaptionText()->String(), "한국어");

    // Opens the list again with option 1 already chosen.
    s.Tap(*s.dropdown);
    s.Tap(*s.Item(1));  // the same option again: closes, no event
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.seen, (std::vector<int>{1}));
}

TEST(Dropdown, ATapOutsideTheOpenListClosesItWithoutReachingWhatLiesBelow) {
    DropdownStage s;
    auto* below = s.canvas.MainLayer().Add<PushButton>("Below");
    // 700 above the centre, while the list hangs downwards, so the tap lands outside the list.
    below->SetAnchoredPosition({0, 700});
    int clicks = 0;
    below->onClick.AddListener([&] { ++clicks; });
    s.Tap(*s.dropdown);
    s.Tap(*below);
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(s.seen.empty());

    s.Tap(*s.dropdown);
    s.dropdown->SetActive(false);  // a panel closing over an open list closes the list
    EXPECT_FALSE(s.dropdown->IsExpanded());
    // The list has left the overlay at once; no canvas update runs in between.
    EXPECT_EQ(s.canvas.OverlayLayer().ChildCount(), 0u);
}

}  // namespace
