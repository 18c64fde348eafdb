// A UI node kills its tweens as it is freed, however it goes: destroyed and collected, under
// a destroyed parent, or as a root its owner lets go. ASan reports a setter that runs late.
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "platform/ui/Node.h"

namespace Platform::Testing {
namespace {

class NodeTweenTest : public TweenTest {
protected:
    // The node is the target, the key its tweens are found by when it is freed. One second is 60
    // frames, so three frames leave the slide far from its end.
    Tween Slide(Node* node) {
        return tweens.To(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, {0, 500}, 1);
    }
    // The accessors hold a raw pointer that dangles once the node is freed; passing node as the
    // target too ties the tween to it.
    Tween Fade(Node* node) {
        return tweens.To(
            node, [node] { return node->GroupAlpha(); },
            [node](float a) { node->SetGroupAlpha(a); }, 0.0f, 1);
    }

    std::unique_ptr<Node> root = std::make_unique<Node>("Root");
};

TEST_F(NodeTweenTest, ADestroyedNodeLosesItsTweensWhenItIsCollected) {
    Node* panel = root->Add<Node>("Panel");
    Tween slide = Slide(panel);
    frames.RunFrames(3);
    // The node lives through one more frame, destroyed but not yet collected; the handle is
    // checked only after CollectDestroyed.
    panel->Destroy();
    frames.RunFrames(1);
    Node::CollectDestroyed();
    EXPECT_FALSE(slide.IsRunning());
    frames.RunFrames(120);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(NodeTweenTest, NodesFreedWithTheirParentLoseTheirTweens) {
    Node* popup = root->Add<Node>("Popup");
    Node* buttons = popup->Add<Node>("Buttons");
    Node* button = buttons->Add<Node>("Button0");
    Node* sibling = root->Add<Node>("Sibling");
    Tween a = Slide(popup);
    Tween b = Fade(buttons);
    Tween c = Slide(button);
    Tween kept = Slide(sibling);
    frames.RunFrames(3);

    // The sibling hangs under root as well, so kept has to end with the others.
    root->DestroyChildren();
    Node::CollectDestroyed();
    EXPECT_FALSE(a.IsRunning() || b.IsRunning() || c.IsRunning() || kept.IsRunning());
    frames.RunFrames(120);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(NodeTweenTest, ARootLetGoByItsOwnerTakesItsTreesTweensWithIt) {
    Node* child = root->Add<Node>("Child");
    Node* other = root->Add<Node>("Other")->Add<Node>("Deep");
    Tween a = Slide(root.get());
    Tween b = Fade(child);
    Tween c = Slide(other);
    auto survivor = std::make_unique<Node>("Survivor");
    Tween kept = Slide(survivor.get());
    frames.RunFrames(3);

    // Nothing is collected here: letting go of the root frees the whole tree, and the handles are
    // checked before another frame runs.
    root.reset();
    EXPECT_FALSE(a.IsRunning() || b.IsRunning() || c.IsRunning());
    frames.RunFrames(120);
    EXPECT_FALSE(kept.IsRunning());  // completed
    EXPECT_FLOAT_EQ(survivor->AnchoredPosition().y, 500);
}

TEST_F(NodeTweenTest, ANodeFreedFromItsOwnTweensCallbackStopsItsOtherTweens) {
    Node* panel = root->Add<Node>("Panel");
    Slide(panel);
    tweens
        .To(
            panel, [panel] { return panel->GroupAlpha(); },
            [panel](float a) { panel->SetGroupAlpha(a); }, 0.0f, 0.1)
        .OnComplete([panel] {
            // The fade ends in frame 6 (100002 us) with the slide a tenth of its time in, so the
            // panel goes while a callback of its own tween runs. Nothing after CollectDestroyed
            // may use panel.
            panel->Destroy();
            Node::CollectDestroyed();
        });
    frames.RunFrames(120);
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace Platform::Testing
