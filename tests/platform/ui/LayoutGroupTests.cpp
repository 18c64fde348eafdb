/*
 * Checks where a LayoutGroup puts its children, what length it reports, and how that length
 * carries over to its own size or its parent's. Arrange does the placing and returns the length
 * along the stacking axis, padding included; it has to run, directly or through TickTree, before
 * positions are read. Edges are compared relative to the group, so its own place on the canvas
 * does not matter.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/ScrollView.h"

namespace {

using Platform::LayoutGroup;
using Platform::Node;
using Platform::Rect;
using Platform::Vec2;

// Starts each child at the group's centre, so Arrange has to move it. The pivot can vary because
// placement must go by the child's edges, not by its pivot point.
Node& Child(LayoutGroup& group, const char* name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* child = group.Add<Node>(name);
    child->AnchorAt({0.5f, 0.5f});
    child->SetSizeDelta(size);
    child->SetPivot(pivot);
    return *child;
}

// Edges of a child in its group's space, y up from the group's bottom edge.
struct Edges {
    float left, right, top, bottom;
};
// Canvas rectangles have y up, so the top edge is y plus height and is larger than the bottom.
Edges EdgesOf(const Node& child, const Node& group) {
    const Rect r = child.CanvasRect();
    const Rect g = group.CanvasRect();
    return {r.x - g.x, r.x + r.width - g.x, r.y + r.height - g.y, r.y - g.y};
}

TEST(LayoutGroup, StacksActiveChildrenWithPaddingAndSpacing) {
    struct Case {
        LayoutGroup::Axis axis;
        LayoutGroup::Alignment alignment;
        // Expected edges of the two visible children: left, right, top, bottom.
        Edges first, second;
    };
    // A 400 x 300 group, padding left 10, right 20, top 30, bottom 40, spacing 5; children of
    // 100 x 50 and 60 x 80, the second with its pivot in a corner, and a hidden one between.
    const Case cases[] = {
        {LayoutGroup::Axis::Vertical,
         LayoutGroup::Alignment::Start,
         {10, 110, 270, 220},
         {10, 70, 215, 135}},
        {LayoutGroup::Axis::Vertical,
         LayoutGroup::Alignment::Center,
         {145, 245, 270, 220},
         {165, 225, 215, 135}},
        {LayoutGroup::Axis::Vertical,
         LayoutGroup::Alignment::End,
         {280, 380, 270, 220},
         {320, 380, 215, 135}},
        {LayoutGroup::Axis::Horizontal,
         LayoutGroup::Alignment::Start,
         {10, 110, 270, 220},
         {115, 175, 270, 190}},
        {LayoutGroup::Axis::Horizontal,
         LayoutGroup::Alignment::End,
         {10, 110, 90, 40},
         {115, 175, 120, 40}},
    };
    for (const Case& c : cases) {
        Node canvas("Canvas");
        canvas.SetSizeDelta({1080, 1920});
        auto* group = canvas.Add<LayoutGroup>();
        group->SetSizeDelta({400, 300});
        group->SetStackAxis(c.axis);
        // Alignment acts across the stacking axis. A horizontal group aligned to its end rests
        // both children on the bottom padding at 40, while x still runs from 10. A centred
        // vertical one uses the middle of 10 to 380, which is 195, so the 100 wide child spans 145
        // to 245.
        group->SetChildAlignment(c.alignment);
        group->SetPadding({10, 20, 30, 40});
        group->SetSpacing(5);
        Node& first = Child(*group, "First", {100, 50});
        // If it were counted, its size and an extra spacing would push the second child away and
        // lengthen the group.
        Child(*group, "Hidden", {999, 999}).SetActive(false);
        Node& second = Child(*group, "Second", {60, 80}, {0, 1});
        const float length = group->Arrange();
        const Edges a = EdgesOf(first, *group), b = EdgesOf(second, *group);
        // Works because c refers to the array element itself; a copy would have an unrelated
        // address.
        const int index = static_cast<int>(&c - cases);
        EXPECT_FLOAT_EQ(a.left, c.first.left) << index;
        EXPECT_FLOAT_EQ(a.right, c.first.right) << index;
        // In a vertical group the first top is 300 - 30 = 270; the child ends at 220, and after a
        // spacing of 5 the second starts at 215.
        EXPECT_FLOAT_EQ(a.top, c.first.top) << index;
        EXPECT_FLOAT_EQ(a.bottom, c.first.bottom) << index;
        EXPECT_FLOAT_EQ(b.left, c.second.left) << index;
        EXPECT_FLOAT_EQ(b.right, c.second.right) << index;
        EXPECT_FLOAT_EQ(b.top, c.second.top) << index;
        EXPECT_FLOAT_EQ(b.bottom, c.second.bottom) << index;
        EXPECT_FLOAT_EQ(length, c.axis == LayoutGroup::Axis::Vertical ? 30 + 50 + 5 + 80 + 40
                                                                      : 10 + 100 + 5 + 60 + 20)
            << index;
    }
}

TEST(LayoutGroup, AnEmptyGroupIsItsPaddingAndFitsItsScrollContent) {
    Node canvas("Canvas");
    canvas.SetSizeDelta({1080, 1920});
    auto* scroll = canvas.Add<Platform::ScrollView>();
    scroll->SetSizeDelta({800, 600});
    auto* group = scroll->Content()->Add<LayoutGroup>();
    group->FillParent();
    group->SetPadding({0, 0, 8, 12});
    group->SetSpacing(20);
    group->SetFitParent(true);
    // Only the padding, 8 + 12; with no children there is no spacing to add.
    EXPECT_FLOAT_EQ(group->Arrange(), 20);
    EXPECT_FLOAT_EQ(scroll->Content()->Height(), 20);
    for (int i = 0; i < 5; ++i) Child(*group, "Tile", {700, 300});
    // Nothing calls Arrange after the tiles are added, so the new height has to come from this
    // tick.
    canvas.TickTree(1 / 60.0f);  // arranged once a frame
    // Five tiles have four gaps: 8 + 1500 + 80 + 12 = 1600.
    EXPECT_FLOAT_EQ(scroll->Content()->Height(), 8 + 5 * 300 + 4 * 20 + 12);
    EXPECT_FLOAT_EQ(group->Height(), scroll->Content()->Height());
    // The index counts from zero, so this is the last tile, which must end right at the bottom
    // padding.
    EXPECT_FLOAT_EQ(EdgesOf(*group->Child(4), *group).bottom, 12);
}

TEST(LayoutGroup, IsBuiltFromAPrefabAndRefusesABadPadding) {
    const auto prefab = Platform::Prefab::Parse(
        R"({"type": "LayoutGroup", "name": "Row", "axis": "Horizontal", "padding": [1, 2, 3, 4],
            "spacing": 7, "childAlignment": "End", "fitContent": true})",
        "Row.json");
    Node parent("Parent");
    auto& group = prefab->Instantiate<LayoutGroup>(parent);
    EXPECT_EQ(group.StackAxis(), LayoutGroup::Axis::Horizontal);
    EXPECT_EQ(group.ChildAlignment(), LayoutGroup::Alignment::End);
    EXPECT_FLOAT_EQ(group.Spacing(), 7);
    EXPECT_FLOAT_EQ(group.Paddings().right, 2);
    EXPECT_FLOAT_EQ(group.Paddings().top, 3);
    EXPECT_TRUE(group.FitContent());
    // The axis is horizontal and there are no children, so this is left plus right, 1 + 2, and not
    // top plus bottom.
    EXPECT_FLOAT_EQ(group.Arrange(), 3);
    // With fitContent on, Arrange also writes the length to the group's own width.
    EXPECT_FLOAT_EQ(group.Width(), 3);
    auto clone = group.Clone();
    EXPECT_NE(dynamic_cast<LayoutGroup*>(clone.get()), nullptr);
    // Padding needs four numbers; the error comes while parsing, before a node is built.
    EXPECT_THROW(
        Platform::Prefab::Parse(R"({"type": "LayoutGroup", "padding": [1, 2]})", "Bad.json"),
        Platform::PrefabError);
}

}  // namespace
