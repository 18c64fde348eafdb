#pragma once
// A vertical scroll view that holds cells only for the entries it shows. Entry positions come
// from the heights the data source gives at Reload, kept as prefix sums; cells that scroll out
// go back to a pool per cell identifier and are handed out again by GetFreeCell.
//
// A data source may change heights while it fills cells (cells that measure themselves); the
// list uses the new heights from the next Reload on.
//
// Scroll position: how far the content's top lies above the viewport's top, from 0 to
// ScrollSize().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ListCell.h"
#include "platform/ui/ScrollView.h"

namespace Platform {

class RecyclingList : public ScrollView {
public:
    explicit RecyclingList(std::string name = "RecyclingList");
    RecyclingList(const RecyclingList&);
    ~RecyclingList() override;

    RecyclingListDataSource* DataSource() const { return _dataSource; }
    void SetDataSource(RecyclingListDataSource* source) { _dataSource = source; }

    // Called after a cell is shown (active) or hidden (inactive).
    using VisibilityCallback = std::function<void(ListCell&)>;
    void SetVisibilityCallback(VisibilityCallback callback) { _onVisibility = std::move(callback); }

    // Room above the first entry and below the last, in canvas units like the spacing.
    float TopPadding() const { return _topPadding; }
    float BottomPadding() const { return _bottomPadding; }
    void SetTopPadding(float padding) { _topPadding = padding; }
    void SetBottomPadding(float padding) { _bottomPadding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    // Reads every height from the data source, lays the content out and shows the entries in
    // view with the scroll position at that fraction of the way down (0 top, 1 end).
    void Reload(float scrollFraction);

    // A cell for the data source to fill: one from the pool with the template's identifier,
    // or a new copy of the template.
    ListCell* GetFreeCell(ListCell& cellTemplate);

    int NumberOfEntries() const { return static_cast<int>(_sizes.size()); }
    // The highest entry index that has a shown cell, -1 when none is shown.
    int LastVisibleCellIndex() const;
    int FirstVisibleCellIndex() const;
    // The shown cell of an entry, or null.
    ListCell* CellAt(int dataIndex) const;
    int ActiveCellCount() const { return static_cast<int>(_active.size()); }
    int RecycledCellCount() const;

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // The largest scroll position: content height minus viewport height, at least 0.
    float ScrollSize() const;
    float ContentHeight() const;
    // Where an entry's top lies below the content's top.
    float EntryTop(int dataIndex) const;

    // Destroys the shown cells (the entries are forgotten until the next Reload).
    void ClearActive();
    // Destroys the cells waiting in the pool.
    void ClearRecycled();
    void ClearAll();

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    // A copy starts empty, without data source or callback (they belong to the original's
    // owner).
    void OnCloned(const CloneMap& map) override;
    void OnContentMoved() override;
    void OnTick(float deltaSeconds) override;

private:
    void RefreshVisible();
    void Recycle(ListCell& cell);
    // Inclusive range of entries overlapping the viewport, or first > last.
    std::pair<int, int> VisibleRange() const;

    RecyclingListDataSource* _dataSource = nullptr;
    VisibilityCallback _onVisibility;
    float _topPadding = 0;
    float _bottomPadding = 0;
    float _spacing = 0;
    std::vector<float> _sizes;
    std::vector<double> _prefix{0.0};  // _prefix[i] = sum of the sizes before entry i
    bool _refreshing = false;
    std::map<int, ListCell*> _active;  // by entry
    Node* _pool = nullptr;
    float _laidOutViewHeight = -1;
};

}  // namespace Platform
