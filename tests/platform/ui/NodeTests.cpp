/*
 * Checks the node tree that the UI is built on: layout, activity, lookup, destruction and cloning.
 * The layout tests build a parent of known size, set anchors, pivot, size delta, scale or rotation
 * on nodes below it, and compare the resolved rectangle in tree space, where y grows upwards.
 * Layout is lazy: a setter that changes something marks the nodes below dirty too, and the next
 * read resolves them. The other tests watch what reaches the nodes below when a parent is switched
 * off, destroyed or copied.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PushButton.h"

namespace {

using Platform::Node;
using Platform::Rect;
using Platform::Vec2;

// The label goes into the failure text because many cases share one loop, where a line number
// alone would not tell them apart. The tolerance is absolute, a thousandth of a unit, to absorb
// float rounding.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

// A 1000 x 500 parent with its lower-left corner at the origin.
std::unique_ptr<Node> MakeParent() {
    auto parent = std::make_unique<Node>("Parent");
    parent->SetAnchors({0, 0}, {0, 0});
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({1000, 500});
    return parent;
}

// One row of the layout table. Rows are brace-initialised by position, so adding or moving a field
// means changing the rows to match.
struct RectCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 scale;
    Rect expected;  // tree space
};

// A node's size is the anchor span times the parent's size, plus the size delta; its pivot then
// sits at the anchor point plus the anchored position. For the partial stretch the anchors span
// 250 to 750, so the width is 500 + 20 = 520, and a centred pivot at 500 puts the left edge at 500
// - 260 = 240.
TEST(NodeLayout, AnchorsPivotSizeDeltaAndScaleGiveTheRectangle) {
    // Scale works about the pivot once the size is known: 100 x 50 doubled about its centre (500,
    // 250) starts at (400, 200), while with a corner pivot the lower-left stays at (0, 0). For the
    // top-left corner the pivot lies at (0, 500) + (10, -20), so the bottom edge is 480 - 100 =
    // 380.
    const RectCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {1, 1},
         {450, 225, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}, {0, 0, 1000, 500}},
        {"stretched with inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -50},
         {1, 1},
         {50, 25, 900, 450}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {200, 100},
         {1, 1},
         {10, 380, 200, 100}},
        {"top row", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {0, 120}, {1, 1}, {0, 350, 1000, 120}},
        // A toast at anchored y = its own height waits just above the parent.
        {"toast hidden above",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 200},
         {0, 200},
         {1, 1},
         {0, 500, 1000, 200}},
        {"lower-right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {1, 1}, {945, 5, 50, 50}},
        {"partial stretch",
         {.25f, 0},
         {.75f, 1},
         {.5f, .5f},
         {0, 0},
         {20, 0},
         {1, 1},
         {240, 0, 520, 500}},
        {"scaled about pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {2, 2},
         {400, 200, 200, 100}},
        {"scaled about corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {.5f, 2},
         {0, 0, 50, 100}},
    };
    for (const RectCase& c : cases) {
        auto parent = MakeParent();
        Node* child = parent->Add<Node>("Child");
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        child->SetSizeDelta(c.sizeDelta);
        child->SetLocalScale(c.scale);
        ExpectRect(child->CanvasRect(), c.expected, c.label);
    }
}

TEST(NodeLayout, NestedParentsCarryPositionScaleAndRotation) {
    auto root = MakeParent();
    Node* panel = root->Add<Node>("Panel");
    panel->SetAnchors({1, 1}, {1, 1});
    panel->SetPivot({1, 1});
    panel->SetSizeDelta({400, 200});  // upper-right 400 x 200: x 600..1000, y 300..500
    Node* inner = panel->Add<Node>("Inner");
    inner->FillParent();
    // With stretched anchors a negative size delta shrinks the node about its centred pivot: 400 -
    // 40 = 360 wide and 200 - 40 = 160 high, 20 units in from each edge of the panel.
    inner->SetSizeDelta({-40, -40});
    Node* dot = inner->Add<Node>("Dot");
    dot->SetAnchors({0, 0}, {0, 0});
    dot->SetPivot({0, 0});
    dot->SetSizeDelta({10, 10});
    ExpectRect(inner->CanvasRect(), {620, 320, 360, 160}, "inner");
    ExpectRect(dot->CanvasRect(), {620, 320, 10, 10}, "dot");

    // Distances from (1000, 500) are halved: inner's left edge, 380 away at 620, moves to 1000 -
    // 190 = 810, and its bottom, 180 away at 320, to 500 - 90 = 410.
    panel->SetLocalScale(0.5f);  // about the panel's upper-right corner
    ExpectRect(inner->CanvasRect(), {810, 410, 180, 80}, "inner, panel scaled");
    ExpectRect(dot->CanvasRect(), {810, 410, 5, 5}, "dot, panel scaled");

    panel->SetLocalScale(1);
    // A quarter turn sends an offset (x, y) from the pivot to (-y, x). Inner's offsets run from
    // -380 to -20 across and from -180 to -20 up; turned, they run from 20 to 180 and from -380 to
    // -20. That gives the corner (1020, 120) and swaps width and height.
    panel->SetRotation(90);  // counter-clockwise about (1000, 500)
    Rect turned = inner->CanvasRect();
    EXPECT_NEAR(turned.width, 160, 1e-3);
    EXPECT_NEAR(turned.height, 360, 1e-3);
    ExpectRect(turned, {1020, 120, 160, 360}, "inner, panel turned");
}

TEST(NodeLayout, ParentChangesReachChildrenAndUnchangedSettersLeaveLayoutClean) {
    auto root = MakeParent();
    Node* child = root->Add<Node>("Child");
    child->FillParent();
    Node* grandchild = child->Add<Node>("Grandchild");
    grandchild->FillParent();
    // The dirty flags say something only from a settled state, so the tree is resolved first.
    root->ResolveLayout();
    EXPECT_FALSE(grandchild->LayoutDirty());

    // FillParent already left these values, so the setters must find no change. Marking the node
    // dirty here would cost a new layout of everything below it for nothing.
    child->SetSizeDelta({0, 0});
    child->SetAnchoredPosition({0, 0});
    EXPECT_FALSE(child->LayoutDirty());
    EXPECT_FALSE(grandchild->LayoutDirty());

    root->SetSizeDelta({600, 300});
    EXPECT_TRUE(grandchild->LayoutDirty());
    EXPECT_FLOAT_EQ(grandchild->Width(), 600);  // read resolves on demand
    EXPECT_FLOAT_EQ(grandchild->Height(), 300);
}

TEST(NodeLayout, SetWidthAndHeightWorkWhateverTheAnchors) {
    auto root = MakeParent();
    Node* stretched = root->Add<Node>("Stretched");
    stretched->FillParent();
    stretched->SetWidth(300);
    stretched->SetHeight(120);
    EXPECT_FLOAT_EQ(stretched->Width(), 300);
    EXPECT_FLOAT_EQ(stretched->Height(), 120);
    // To be 300 wide between anchors that span 1000, the size delta has to become 300 - 1000 =
    // -700. The result therefore depends on the parent's size when SetWidth is called.
    EXPECT_FLOAT_EQ(stretched->SizeDelta().x, -700);

    Node* fixed = root->Add<Node>("Fixed");
    // Anchors that meet in a point span nothing, so size and size delta are the same.
    fixed->SetSize({70, 30});
    EXPECT_EQ(fixed->SizeDelta(), (Vec2{70, 30}));
}

// Lists, drop-downs and scroll contents place their rows this way: full width, measured down
// from the parent's top, growing downwards when the height changes.
TEST(NodeLayout, ATopRowSpansTheWidthBelowTheParentsTop) {
    auto root = MakeParent();  // 1000 x 500, lower-left corner at the origin
    Node* row = root->Add<Node>("Row");
    row->AnchorTopRow(120, 80);
    EXPECT_EQ(row->CanvasRect(), (Rect{0, 500 - 120 - 80, 1000, 80}));
    // The top edge stays at 500 - 120 = 380 while the bottom drops from 300 to 180. Once the
    // parent shrinks to 400, the top is at 280 and the bottom at 80.
    row->SetHeight(200);
    EXPECT_EQ(row->CanvasRect(), (Rect{0, 500 - 120 - 200, 1000, 200}));
    root->SetSizeDelta({600, 400});
    EXPECT_EQ(row->CanvasRect(), (Rect{0, 400 - 120 - 200, 600, 200}));
}

// Records calls of the activity hook in a vector the test owns. The pointer is null until the test
// sets it, so earlier notices are dropped; a copy made by CloneSelf carries the same pointer and
// would write to the same vector.
class ActivityProbe : public Node {
public:
    using Node::Node;
    std::vector<bool>* log = nullptr;

protected:
    void OnActiveInHierarchyChanged(bool active) override {
        if (log) log->push_back(active);
    }
    std::unique_ptr<Node> CloneSelf() const override {
        return std::unique_ptr<Node>(new ActivityProbe(*this));
    }
};

TEST(NodeActive, ActiveInHierarchyFollowsEveryParentAndNotifiesOnlyRealChanges) {
    Node root("Root");
    Node* panel = root.Add<Node>("Panel");
    std::vector<bool> childLog, hiddenLog;
    auto* child = panel->Add<ActivityProbe>("Child");
    child->log = &childLog;
    auto* hidden = panel->Add<ActivityProbe>("Hidden");
    hidden->log = &hiddenLog;
    hidden->SetActive(false);
    // Whatever the set-up recorded is dropped, so the logs hold only what follows.
    childLog.clear();
    hiddenLog.clear();

    panel->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    panel->SetActive(false);  // no change, no second notice
    panel->SetActive(true);
    EXPECT_EQ(childLog, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hiddenLog.empty());  // it was and stayed inactive
    EXPECT_FALSE(hidden->ActiveInHierarchy());

    // Moving under an inactive parent is a change too.
    Node* closed = root.Add<Node>("Closed");
    closed->SetActive(false);
    // Child's own flag is still on; the third entry comes from the new parent alone.
    child->SetParent(*closed);
    EXPECT_EQ(childLog, (std::vector<bool>{false, true, false}));
}

TEST(NodeHierarchy, FindByPathAndSiblingOrder) {
    Node root("Root");
    Node* popup = root.Add<Node>("Popup");
    Node* buttons = popup->Add<Node>("Buttons");
    auto* first = buttons->Add<Platform::PushButton>("Button0");
    auto* second = buttons->Add<Platform::PushButton>("Button1");

    // Find takes names separated by slashes, relative to the node it is called on, and steps
    // through direct children; FindDeep takes one name and searches further down. Path() starts
    // with the root's own name, which Find leaves out.
    EXPECT_EQ(root.Find("Popup/Buttons/Button0"), first);
    EXPECT_EQ(root.Find<Platform::PushButton>("Popup/Buttons/Button1"), second);
    EXPECT_EQ(root.Find<Platform::Image>("Popup/Buttons"), nullptr);  // wrong type
    EXPECT_EQ(root.Find("Popup/Button0"), nullptr);                   // not a direct child
    EXPECT_EQ(root.Find("Popup/Buttons/Button2"), nullptr);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.FindDeep("Button1"), second);
    EXPECT_EQ(second->Path(), "Root/Popup/Buttons/Button1");

    first->SetAsLastSibling();
    EXPECT_EQ(buttons->Child(0), second);
    EXPECT_EQ(buttons->Child(1), first);
    EXPECT_THROW(buttons->Child(2), Platform::ArgumentOutOfRange);
    EXPECT_THROW(buttons->AddChild(std::unique_ptr<Node>()), Platform::NullReference);
}

TEST(NodeHierarchy, DestroyRemovesAtOnceAndFreesLater) {
    Node root("Root");
    Node* popup = root.Add<Node>("Popup");
    Node* inner = popup->Add<Node>("Inner");
    Platform::NodeHandle popupHandle(popup), innerHandle(inner);

    // Destroy takes the subtree out and empties the handles at once, but the memory goes only at
    // CollectDestroyed. Code holding a raw pointer may finish its work before that call and must
    // not use the pointer afterwards.
    popup->Destroy();
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_FALSE(popupHandle);
    EXPECT_FALSE(innerHandle);          // everything below goes with it
    EXPECT_TRUE(popup->IsDestroyed());  // still readable until collected
    Node::CollectDestroyed();
}

TEST(NodeClone, CopiesTheTreeAndPointsCopiesAtTheirOwnChildren) {
    Node templates("Templates");
    auto* button = templates.Add<Platform::PushButton>("Button");
    button->SetSizeDelta({300, 90});
    button->SetActive(false);
    auto* background = button->Add<Platform::Image>("Background");
    background->SetColor({1, 0, 0, 1});
    button->SetTargetGraphic(background);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // Clone returns a detached tree that the caller owns. The button's pointer to its graphic
    // needs care: copied plainly it would lead to the original's Background, so the copy has to be
    // pointed at the matching child in its own tree.
    std::unique_ptr<Node> copy = button->Clone();
    auto* copied = dynamic_cast<Platform::PushButton*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Parent(), nullptr);
    EXPECT_EQ(copied->SizeDelta(), (Vec2{300, 90}));
    EXPECT_FALSE(copied->ActiveSelf());
    auto* copiedBackground = copied->Find<Platform::Image>("Background");
    ASSERT_NE(copiedBackground, nullptr);
    EXPECT_NE(copiedBackground, background);
    EXPECT_EQ(copied->TargetGraphic(), copiedBackground);
    EXPECT_EQ(copiedBackground->Color(), (Platform::Color{1, 0, 0, 1}));
    // Listeners stay behind, so whoever clones a button has to add new ones.
    EXPECT_EQ(copied->onClick.ListenerCount(), 0u);
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}

// Inherits a CloneSelf that cannot make an object of this type. Clone has to notice that and
// throw, also when the class sits below the node being cloned, as it does here.
class ForgetsCloneSelf : public Node {
public:
    using Node::Node;
};

TEST(NodeClone, AClassWithoutItsOwnCopyIsRefusedNotSliced) {
    Node root("Root");
    root.Add<ForgetsCloneSelf>("Odd");
    EXPECT_THROW(root.Clone(), std::logic_error);
}

}  // namespace
