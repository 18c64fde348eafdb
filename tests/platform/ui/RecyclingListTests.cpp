#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/RecyclingList.h"

namespace {

using Platform::ListCell;
using Platform::RecyclingList;

// Entries with heights, filled by cells that may "measure" a new height for their entry, as
// the chat cells do. Even entries use template A, odd ones template B.
class Source : public Platform::RecyclingListDataSource {
public:
    RecyclingList* list = nullptr;
    std::vector<float> heights;
    std::vector<float> measured;  // written back when an entry is filled, when set
    ListCell templateA{"CellA"};
    ListCell templateB{"CellB"};
    std::vector<int> filled;
    std::set<ListCell*> distinctCells;

    int GetNumberOfCells() override { return static_cast<int>(heights.size()); }
    float GetCellViewSize(int i) override { return heights[static_cast<std::size_t>(i)]; }
    ListCell* GetCellView(int i, int) override {
        ListCell* cell = list->GetFreeCell(i % 2 == 0 ? templateA : templateB);
        filled.push_back(i);
        distinctCells.insert(cell);
        if (!measured.empty())
            heights[static_cast<std::size_t>(i)] = measured[static_cast<std::size_t>(i)];
        return cell;
    }
};

// A list 1000 high on the canvas, showing `count` entries of 100.
struct ListStage : Platform::Testing::Stage {
    RecyclingList* list = canvas.MainLayer().Add<RecyclingList>();
    Source source;
    std::vector<std::pair<int, bool>> visibility;  // entry, shown

    explicit ListStage(int count = 100, float height = 100) {
        list->SetSizeDelta({1080, 1000});
        source.list = list;
        source.heights.assign(static_cast<std::size_t>(count), height);
        list->SetDataSource(&source);
        list->SetVisibilityCallback([this](ListCell& cell) {
            visibility.push_back({cell.DataIndex(), cell.ActiveSelf()});
        });
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < list->NumberOfEntries(); ++i)
            if (list->CellAt(i)) shown.push_back(i);
        return shown;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

TEST(RecyclingList, CellsExistOnlyForVisibleEntriesAtEitherEnd) {
    ListStage s;
    s.list->Reload(0);
    EXPECT_EQ(s.Shown(), Range(0, 9));  // entry 10 only touches the bottom edge
    EXPECT_EQ(s.source.filled, Range(0, 9));
    EXPECT_EQ(s.list->ActiveCellCount(), 10);
    EXPECT_EQ(s.list->LastVisibleCellIndex(), 9);

    s.list->Reload(1);
    EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 9000);
    EXPECT_EQ(s.Shown(), Range(90, 99));
    EXPECT_EQ(s.list->LastVisibleCellIndex(), 99);
    EXPECT_EQ(s.list->ActiveCellCount() + s.list->RecycledCellCount(),
              static_cast<int>(s.source.distinctCells.size()));

    s.list->SetScrollPosition(4550);  // half entries at both edges
    EXPECT_EQ(s.Shown(), Range(45, 55));
    s.list->SetScrollPosition(1e9f);
    EXPECT_FLOAT_EQ(s.list->ScrollPosition(), s.list->ScrollSize());
}

// 100 entries of 100 in a view of 1000: the fraction is of the 9000 units the list scrolls.
TEST(RecyclingList, ReloadFractionsPlaceTheViewAlongTheList) {
    struct Case {
        float fraction;
        float position;
        int first;
        int last;
    };
    const Case cases[] = {
        {0, 0, 0, 9}, {0.5f, 4500, 45, 54}, {1, 9000, 90, 99}, {-1, 0, 0, 9}, {2, 9000, 90, 99}};
    ListStage s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        s.list->Reload(c.fraction);
        EXPECT_FLOAT_EQ(s.list->ScrollPosition(), c.position);
        EXPECT_EQ(s.Shown(), Range(c.first, c.last));
        EXPECT_NEAR(s.list->VerticalNormalizedPosition(), 1 - c.position / 9000, 1e-4);
    }
    // A list that shrank under the reader shows what is left, and nothing once it is empty.
    s.source.heights.resize(3);
    s.list->Reload(1);
    EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
    EXPECT_EQ(s.Shown(), Range(0, 2));
    s.source.heights.clear();
    s.list->Reload(1);
    EXPECT_EQ(s.list->LastVisibleCellIndex(), -1);
    EXPECT_EQ(s.list->ActiveCellCount(), 0);
}

TEST(RecyclingList, PaddingAndSpacingPlaceTheCells) {
    ListStage s(5);
    s.list->SetTopPadding(150);
    s.list->SetBottomPadding(100);
    s.list->SetSpacing(10);
    s.list->Reload(0);
    EXPECT_FLOAT_EQ(s.list->ContentHeight(), 150 + 5 * 100 + 4 * 10 + 100);
    EXPECT_FLOAT_EQ(s.list->Content()->Height(), s.list->ContentHeight());
    ListCell* third = s.list->CellAt(2);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->AnchoredPosition().y, -(150 + 200 + 20));
    EXPECT_FLOAT_EQ(third->Height(), 100);
    // Its top edge, in the canvas: the list's top minus the padding and two rows.
    EXPECT_NEAR(third->CanvasRect().YMax(), s.list->CanvasRect().YMax() - 370, 1e-3);
    EXPECT_FLOAT_EQ(s.list->ScrollSize(), 0);
    s.list->Reload(1);
    EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 0);
}

TEST(RecyclingList, HeightsMeasuredWhileFillingAreUsedByTheNextReload) {
    ListStage s(20, 0);  // nothing measured yet: every entry has height 0
    s.source.measured.assign(20, 300);
    s.list->Reload(0);
    EXPECT_EQ(s.Shown(), Range(0, 19));  // all at the top, all filled, all measured
    EXPECT_FLOAT_EQ(s.list->ContentHeight(), 0);

    s.source.filled.clear();
    s.list->Reload(0);
    EXPECT_FLOAT_EQ(s.list->ContentHeight(), 6000);
    EXPECT_EQ(s.Shown(), Range(0, 3));
    EXPECT_EQ(s.source.filled, Range(0, 3));
    EXPECT_FLOAT_EQ(s.list->CellAt(3)->AnchoredPosition().y, -900);
}

TEST(RecyclingList, AnEmptyLastEntryAtTheVeryEndCountsAsShown) {
    ListStage s(30);
    s.source.heights.back() = 0;  // a blank entry closing the log
    s.list->SetBottomPadding(0);
    s.list->Reload(1);
    EXPECT_EQ(s.list->LastVisibleCellIndex(), 29);
    s.list->SetScrollPosition(s.list->ScrollPosition() - 250);
    EXPECT_LT(s.list->LastVisibleCellIndex(), 29);
}

TEST(RecyclingList, ScrolledOutCellsAreReusedForTheirOwnTemplateOnly) {
    ListStage s;
    s.list->Reload(0);
    std::size_t made = s.source.distinctCells.size();
    s.visibility.clear();
    s.list->SetScrollPosition(100);
    // Entry 0 goes, entry 10 comes in the cell entry 0 had (both even: template A).
    EXPECT_EQ(s.visibility, (std::vector<std::pair<int, bool>>{{0, false}, {10, true}}));
    EXPECT_EQ(s.source.distinctCells.size(), made);

    for (float y = 0; y <= 9000; y += 37) s.list->SetScrollPosition(y);
    EXPECT_LE(s.source.distinctCells.size(), 14u);  // a view's worth of each, and a spare
    for (int i : s.Shown()) {
        const ListCell* cell = s.list->CellAt(i);
        EXPECT_EQ(cell->CellIdentifier(),
                  (i % 2 == 0 ? s.source.templateA : s.source.templateB).CellIdentifier());
        EXPECT_TRUE(cell->ActiveSelf());
        EXPECT_EQ(cell->DataIndex(), i);
    }
    EXPECT_NE(s.source.templateA.CellIdentifier(), s.source.templateB.CellIdentifier());
}

TEST(RecyclingList, ClearingDestroysShownAndSpareCells) {
    ListStage s;
    s.list->Reload(0);
    s.list->SetScrollPosition(50);    // 11 cells: 0 to 10
    s.list->SetScrollPosition(3000);  // 10 cells: one spare
    Platform::NodeHandle shown(s.list->CellAt(35));
    ASSERT_GT(s.list->RecycledCellCount(), 0);
    s.list->ClearActive();
    EXPECT_EQ(s.list->ActiveCellCount(), 0);
    EXPECT_EQ(s.list->LastVisibleCellIndex(), -1);
    EXPECT_FALSE(shown);
    EXPECT_GT(s.list->RecycledCellCount(), 0);
    s.list->ClearRecycled();
    EXPECT_EQ(s.list->RecycledCellCount(), 0);

    std::size_t before = s.source.distinctCells.size();
    s.list->Reload(0);  // everything is made anew
    EXPECT_EQ(s.source.distinctCells.size(), before + 10);
    EXPECT_EQ(s.list->RecycledCellCount(), 0);
}

// A screen that empties its log and clears the list must not be asked for cells of the
// entries that were there: neither by a glide still running nor by a resize.
TEST(RecyclingList, ClearedEntriesAreNotAskedForAgainBeforeTheNextReload) {
    ListStage s;
    s.list->Reload(0);
    s.list->ClearAll();
    s.source.heights.clear();
    s.source.filled.clear();
    EXPECT_EQ(s.list->NumberOfEntries(), 0);
    s.list->SetScrollPosition(500);
    s.list->SetHeight(1500);
    s.canvas.Update(1.0f / 60);
    EXPECT_TRUE(s.source.filled.empty());
    EXPECT_EQ(s.list->ActiveCellCount(), 0);
    s.list->Reload(0);
    EXPECT_EQ(s.list->ActiveCellCount(), 0);
}

// A panel template holding a list is copied like any other; the copy has its own pool and
// no cells of the original.
TEST(RecyclingList, ACopyStartsEmptyWithItsOwnPool) {
    ListStage s;
    s.list->SetTopPadding(150);
    s.list->Reload(0);
    s.list->SetScrollPosition(300);
    s.list->SetScrollPosition(0);  // the cells of entries 9 to 11 wait in the pool
    const int shown = s.list->ActiveCellCount();
    ASSERT_GT(s.list->RecycledCellCount(), 0);
    auto* copy = static_cast<RecyclingList*>(s.canvas.MainLayer().AddChild(s.list->Clone()));
    Platform::Node::CollectDestroyed();
    EXPECT_EQ(copy->TopPadding(), 150);
    EXPECT_EQ(copy->ActiveCellCount(), 0);
    EXPECT_EQ(copy->RecycledCellCount(), 0);
    EXPECT_EQ(copy->DataSource(), nullptr);
    Source other;
    other.list = copy;
    other.heights.assign(30, 100);
    copy->SetDataSource(&other);
    copy->Reload(1);
    EXPECT_EQ(copy->LastVisibleCellIndex(), 29);
    copy->SetScrollPosition(0);
    EXPECT_GT(copy->RecycledCellCount(), 0);
    EXPECT_EQ(s.list->ActiveCellCount(), shown);  // the original keeps its own
}

TEST(RecyclingList, AResizedViewShowsWhatCameIntoViewByTheNextFrame) {
    ListStage s;
    s.list->Reload(0);
    s.list->SetHeight(500);
    s.canvas.Update(1.0f / 60);
    EXPECT_EQ(s.Shown(), Range(0, 4));
    s.list->SetHeight(1500);
    s.canvas.Update(1.0f / 60);
    EXPECT_EQ(s.Shown(), Range(0, 14));
}

// The chat's relayout that keeps the reader's place: enlarge the view so every entry is
// measured, reload, shrink it back, reload, restore the scroll position.
TEST(RecyclingList, ARelayoutThroughAnEnlargedViewMeasuresEveryEntryAndKeepsThePlace) {
    ListStage s(50, 200);
    s.source.measured.assign(51, 200);
    s.list->Reload(0);
    s.list->SetScrollPosition(3000);
    s.source.heights.push_back(0);  // a new message, not measured yet

    float place = s.list->ScrollPosition();
    s.list->SetSizeDelta({1080, 1000 + s.list->ContentHeight() + 1000});
    s.list->Reload(0);
    EXPECT_EQ(s.list->ActiveCellCount(), 51);
    s.list->SetSizeDelta({1080, 1000});
    s.list->Reload(0);
    s.list->SetScrollPosition(place);

    EXPECT_FLOAT_EQ(s.source.heights.back(), 200);
    EXPECT_FLOAT_EQ(s.list->ContentHeight(), 51 * 200);
    EXPECT_FLOAT_EQ(s.list->ScrollPosition(), 3000);
    EXPECT_EQ(s.Shown(), Range(15, 19));
    EXPECT_EQ(s.list->ActiveCellCount() + s.list->RecycledCellCount(), 51);
}

TEST(RecyclingList, DraggingTheListShowsNewEntries) {
    ListStage s;
    s.list->Reload(0);
    Platform::Vec2 at = s.ScreenCentre(*s.list);
    s.input.PointerDown(at);
    s.input.PointerMove(at + Platform::Vec2{0, -350});
    s.input.PointerUp(at + Platform::Vec2{0, -350});
    EXPECT_EQ(s.Shown(), Range(3, 13));
}

}  // namespace
