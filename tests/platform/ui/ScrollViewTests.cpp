/*
 * Drives a scroll view through its setters and through simulated pointer input, then checks
 * content position, normalized position and velocity. The stage puts the view on a test canvas; a
 * drag sends a press, moves with a canvas update after each, and a release. Springing and gliding
 * need further canvas updates, so the tests run extra frames after letting go. Content y grows
 * from 0 to 2000 towards the end, while the normalized vertical position falls from 1 to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/ScrollView.h"

namespace {

using Platform::Vec2;

constexpr float Frame = 1.0f / 60;

// A 1000-high viewport over 3000 of content: scrolled from 0 (top) to 2000 (end).
struct ViewStage : Platform::Testing::Stage {
    Platform::ScrollView* view = canvas.MainLayer().Add<Platform::ScrollView>();

    ViewStage() {
        view->SetSizeDelta({1080, 1000});
        view->Content()->SetHeight(3000);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) canvas.Update(Frame);
    }
    // Drags by a screen distance in steps, one frame per step.
    void Drag(float screenDy, int steps) {
        Vec2 at = ScreenCentre(*view);
        input.PointerDown(at);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(at + Vec2{0, screenDy * static_cast<float>(i) / steps});
            canvas.Update(Frame);
        }
        // The release comes at the point of the last move with no frame in between, so it adds no
        // distance of its own.
        input.PointerUp(at + Vec2{0, screenDy});
    }
};

TEST(ScrollView, NormalizedPositionRunsFromOneAtTheTopToZeroAtTheEnd) {
    ViewStage s;
    EXPECT_FLOAT_EQ(s.view->VerticalNormalizedPosition(), 1);
    s.view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.view->ContentPosition().y, 2000, 1e-3);
    s.view->SetVerticalNormalizedPosition(0.25f);
    // A normalized 0.25 leaves a quarter of the range below the view: (1 - 0.25) * 2000 = 1500.
    EXPECT_NEAR(s.view->ContentPosition().y, 1500, 1e-3);
    s.view->SetContentPosition({0, 500});
    EXPECT_NEAR(s.view->VerticalNormalizedPosition(), 0.75f, 1e-5);

    // Content shorter than the view has nowhere to go.
    s.view->Content()->SetHeight(400);
    s.view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.view->ContentPosition().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(s.view->VerticalNormalizedPosition(), 1);
}

TEST(ScrollView, HorizontalNormalizedPositionRunsFromZeroAtTheLeftToOneAtTheRight) {
    ViewStage s;
    s.view->SetHorizontal(true);
    s.view->Content()->SetWidth(3080);  // 2000 wider than the view, centred on it at rest
    EXPECT_NEAR(s.view->HorizontalNormalizedPosition(), 0.5f, 1e-5);
    s.view->SetHorizontalNormalizedPosition(0);
    // At rest 1000 units are hidden on each side, so showing the left end moves the content 1000
    // to the right.
    EXPECT_NEAR(s.view->ContentPosition().x, 1000, 1e-3);
    EXPECT_NEAR(s.view->HorizontalNormalizedPosition(), 0, 1e-5);
    s.view->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(s.view->ContentPosition().x, -1000, 1e-3);
    EXPECT_NEAR(s.view->ContentPosition().y, 0, 1e-3);  // the other axis stays

    // Content narrower than the view reads 0 wherever it is asked to go.
    s.view->Content()->SetWidth(500);
    s.view->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(s.view->HorizontalNormalizedPosition(), 0);
}

TEST(ScrollView, APullPastTheTopGivesLessThanTheFingerAndSpringsBack) {
    ViewStage s;
    std::vector<float> during;
    s.view->onValueChanged.AddListener(
        [&](Vec2) { during.push_back(s.view->ContentPosition().y); });
    s.Drag(300, 6);  // finger down the screen: pulls the top down
    float pulled = s.view->ContentPosition().y;
    EXPECT_LT(pulled, 0);
    // Without resistance the content would have followed the finger all the way to -300.
    EXPECT_GT(pulled, -300);
    EXPECT_GT(s.view->VerticalNormalizedPosition(), 1);

    s.RunFrames(90);
    EXPECT_NEAR(s.view->ContentPosition().y, 0, 0.05);
    // Compared exactly: the spring has to come to a full stop within the 90 frames, not just
    // become slow.
    EXPECT_EQ(s.view->Velocity(), Vec2{});
    // It came back steadily, without swinging past the end.
    for (float y : during) EXPECT_LE(y, 0.05f);
}

TEST(ScrollView, WithoutElasticEndsTheContentStopsAtTheEnd) {
    ViewStage s;
    s.view->SetElastic(false);
    s.Drag(300, 6);
    EXPECT_NEAR(s.view->ContentPosition().y, 0, 1e-3);
    // Only 10 units are left before the end, so the 400 drag asks for 390 too many. The frames
    // after it show that leftover velocity does not carry the content past 2000 either.
    s.view->SetContentPosition({0, 1990});
    s.Drag(-400, 8);
    s.RunFrames(60);
    EXPECT_NEAR(s.view->ContentPosition().y, 2000, 1e-3);
}

TEST(ScrollView, LettingGoMidDragKeepsItGlidingUntilItSlowsToAStop) {
    ViewStage s;
    s.Drag(-400, 8);  // finger up the screen, 50 a frame
    float released = s.view->ContentPosition().y;
    EXPECT_NEAR(released, 400, 1e-3);
    s.RunFrames(10);
    float gliding = s.view->ContentPosition().y;
    // At an undiminished 50 a frame, ten frames would add 500; more than 50 is enough to prove a
    // glide without fixing its rate of slowing.
    EXPECT_GT(gliding, released + 50);
    s.RunFrames(600);
    EXPECT_EQ(s.view->Velocity(), Vec2{});
    float rest = s.view->ContentPosition().y;
    s.RunFrames(10);
    EXPECT_EQ(s.view->ContentPosition().y, rest);

    ViewStage still;
    still.view->SetInertia(false);
    still.Drag(-400, 8);
    still.RunFrames(10);
    EXPECT_NEAR(still.view->ContentPosition().y, 400, 1e-3);
}

TEST(ScrollView, APressStopsTheGlide) {
    ViewStage s;
    s.Drag(-400, 8);
    s.RunFrames(3);
    // Pressed while the glide is still running and not released, so the position must hold
    // exactly.
    s.input.PointerDown(s.ScreenCentre(*s.view));
    float held = s.view->ContentPosition().y;
    s.RunFrames(10);
    EXPECT_EQ(s.view->ContentPosition().y, held);
}

}  // namespace
