/*
 * Sends taps, drags, wheel turns and cancels to the stage's input system and checks which button
 * or scroll view reacts. Tapping a node means tapping the screen point at its centre, so whatever
 * lies in front there may get the tap instead. Clicks and releases are counted apart, because a
 * press can be let go without becoming a click.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"

namespace {

using Platform::Node;
using Platform::PushButton;
using Platform::Vec2;

// The listeners capture this object's address, so it must not be copied or moved, and has to live
// as long as its button can fire.
struct Counted {
    PushButton* button;
    int clicks = 0;
    int releases = 0;

    Counted(Node& parent, const char* name, Vec2 size = {300, 300}) {
        button = parent.Add<PushButton>(name);
        button->SetSizeDelta(size);
        button->onClick.AddListener([this] { ++clicks; });
        button->onRelease.AddListener([this] { ++releases; });
    }
};

TEST(InputSystem, TheFrontMostTargetUnderThePointerGetsTheTap) {
    Platform::Testing::Stage s;
    Counted back(s.canvas.MainLayer(), "Back");
    Counted front(s.canvas.MainLayer(), "Front");
    // Depth in the tree does not help it: its parent is drawn before Front, so Front covers it
    // too.
    Counted nested(*back.button, "Nested", {100, 100});  // child of back, under front
    s.Tap(*back.button);
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks + nested.clicks, 0);

    back.button->SetAsLastSibling();
    s.Tap(*back.button);
    EXPECT_EQ(nested.clicks, 1);  // a child is drawn over its parent
    // 120 right of the centre is outside the nested button, which reaches 50, but inside its
    // parent, which reaches 150.
    s.input.Tap(s.ScreenCentre(*back.button) + Vec2{120, 0});
    EXPECT_EQ(back.clicks, 1);

    // A decoration lets taps through unless it is made a target.
    auto* picture = s.canvas.MainLayer().Add<Platform::Image>("Picture");
    picture->SetSizeDelta({1000, 1000});
    s.Tap(*back.button);
    EXPECT_EQ(nested.clicks, 2);
    // The picture is the last sibling and covers the buttons, so as a target it stops the tap.
    picture->SetRaycastTarget(true);
    s.Tap(*back.button);
    EXPECT_EQ(nested.clicks, 2);
}

TEST(InputSystem, APopupBackgroundBlocksEverythingBelowIt) {
    Platform::Testing::Stage s;
    Counted screen(s.canvas.MainLayer(), "ScreenButton");
    Node* popup = s.canvas.PopupLayer().Add<Node>("Popup");
    popup->FillParent();
    Node* background = popup->Add<Node>("Background");
    background->FillParent();
    background->SetBlocksInput(true);
    // Added after the background and so in front of it; the other way round the background would
    // take its taps.
    Counted ok(*popup, "OK", {200, 100});
    // Moves it clear of the screen button, which reaches only 150 from the centre.
    ok.button->SetAnchoredPosition({0, -600});

    s.Tap(*screen.button);
    EXPECT_EQ(screen.clicks, 0);
    s.Tap(*ok.button);
    EXPECT_EQ(ok.clicks, 1);

    popup->SetActive(false);
    s.Tap(*screen.button);
    EXPECT_EQ(screen.clicks, 1);
}

TEST(InputSystem, APanelWithItsInputSwitchOffLetsTapsThrough) {
    Platform::Testing::Stage s;
    Counted below(s.canvas.MainLayer(), "Below");
    Node* panel = s.canvas.MainLayer().Add<Node>("Panel");
    panel->FillParent();
    Counted onPanel(*panel, "OnPanel");

    s.Tap(*onPanel.button);
    EXPECT_EQ(onPanel.clicks, 1);
    panel->SetInputEnabled(false);
    s.Tap(*onPanel.button);
    EXPECT_EQ(onPanel.clicks, 1);
    // Both buttons share the same centre, so the tap falls through to the one behind the panel.
    EXPECT_EQ(below.clicks, 1);

    // Switched off between press and release: the press that started keeps its button.
    panel->SetInputEnabled(true);
    s.input.PointerDown(s.ScreenCentre(*onPanel.button));
    panel->SetInputEnabled(false);
    s.input.PointerUp(s.ScreenCentre(*onPanel.button));
    // One release from the first tap and one from this interrupted press, which gives no click.
    EXPECT_EQ(onPanel.releases, 2);
    EXPECT_EQ(onPanel.clicks, 1);
}

// The view can be made in a member initialiser because the base class, and with it the canvas, is
// constructed first.
struct ScrollStage : Platform::Testing::Stage {
    Platform::ScrollView* view = canvas.MainLayer().Add<Platform::ScrollView>();
    PushButton* row = nullptr;
    int clicks = 0;
    int releases = 0;

    ScrollStage() {
        view->SetSizeDelta({1080, 1000});  // screen y 460..1460
        view->Content()->SetHeight(3000);
        row = view->Content()->Add<PushButton>("Row");
        // Stretched over the content's width with the pivot on the top edge, so the offset counts
        // down from the content's top: 460 + 100 = 560.
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, 200});
        row->SetAnchoredPosition({0, -100});  // screen y 560..760
        row->onClick.AddListener([this] { ++clicks; });
        row->onRelease.AddListener([this] { ++releases; });
    }
};

TEST(InputSystem, ADragFromAButtonInAScrollViewScrollsInsteadOfClicking) {
    ScrollStage s;
    Vec2 start = s.ScreenCentre(*s.row);
    // Under the threshold it is still a tap.
    s.input.PointerDown(start);
    s.input.PointerMove(start + Vec2{0, -(s.input.DragThreshold() - 5)});
    s.input.PointerUp(start + Vec2{0, -(s.input.DragThreshold() - 5)});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.view->ContentPosition().y, 0);

    s.input.PointerDown(start);
    s.input.PointerMove(start + Vec2{0, -60});
    // One release from the tap above and one from this press.
    EXPECT_EQ(s.releases, 2);  // let go as the drag starts
    EXPECT_TRUE(s.view->IsDragging());
    s.input.PointerMove(start + Vec2{0, -150});
    s.input.PointerUp(start + Vec2{0, -150});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.releases, 2);
    // The full 150 counts, including the travel before the drag was recognised.
    EXPECT_NEAR(s.view->ContentPosition().y, 150, 1e-3);  // the content followed the finger
    EXPECT_FALSE(s.view->IsDragging());
}

TEST(InputSystem, ChildrenOutsideAClippingViewportCannotBeHit) {
    ScrollStage s;
    // The row now spans screen y 1660 to 1860, still on the 1920 high canvas, so only the clip at
    // 1460 can make the tap miss.
    s.row->SetAnchoredPosition({0, -1200});  // below the viewport's bottom edge
    s.Tap(*s.row);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.input.HitTestScreen(s.ScreenCentre(*s.row)), nullptr);
}

TEST(InputSystem, TheWheelScrollsTheViewUnderThePointer) {
    ScrollStage s;
    auto* other = s.canvas.MainLayer().Add<Platform::ScrollView>("Other");
    other->SetSizeDelta({1080, 300});
    // Its centre is at screen y 960 - 800 = 160, so it spans 10 to 310 and ends before the first
    // view starts at 460.
    other->SetAnchoredPosition({0, 800});  // above the first view
    other->Content()->SetHeight(900);

    s.input.Wheel(s.ScreenCentre(*s.view), {0, -2});  // towards the user: further down
    EXPECT_NEAR(s.view->ContentPosition().y, 2 * s.input.WheelStep(), 1e-3);
    EXPECT_EQ(other->ContentPosition().y, 0);
    s.input.Wheel(s.ScreenCentre(*s.view), {0, 10});  // back up, stopping at the top
    EXPECT_EQ(s.view->ContentPosition().y, 0);
    s.input.Wheel(s.ScreenCentre(*other), {0, -100});  // stops at the bottom end
    // Content of 900 in a view of 300 can move by 600 at most.
    EXPECT_NEAR(other->ContentPosition().y, 600, 1e-3);
}

TEST(InputSystem, CancelReleasesWithoutClicking) {
    ScrollStage s;
    s.input.PointerDown(s.ScreenCentre(*s.row));
    s.input.CancelAll();
    EXPECT_EQ(s.releases, 1);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FALSE(s.input.IsPointerDown());
}

}  // namespace
