#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "platform/core/Errors.h"

namespace Platform {

namespace {

// The first index in [0, n) for which below(i) is false, below being true then false.
template <class Below>
int FirstNotBelow(int n, Below below) {
    int lo = 0;
    int hi = n;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (below(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::string NewIdentifier() {
    static std::atomic<int> next{1};
    return "cell-template-" + std::to_string(next++);
}

}  // namespace

RecyclingList::RecyclingList(std::string name) : ScrollView(std::move(name)) {
    _pool = Add<Node>("Recycled");
    _pool->SetActive(false);
}

RecyclingList::RecyclingList(const RecyclingList& other)
    : ScrollView(other),
      _topPadding(other._topPadding),
      _bottomPadding(other._bottomPadding),
      _spacing(other._spacing),
      // The original's pool, so that OnCloned finds the copy of it in the clone map.
      _pool(other._pool) {}

RecyclingList::~RecyclingList() = default;

std::unique_ptr<Node> RecyclingList::CloneSelf() const {
    return std::make_unique<RecyclingList>(*this);
}

void RecyclingList::OnCloned(const CloneMap& map) {
    ScrollView::OnCloned(map);
    _pool = map.Remap(_pool);
    _pool->DestroyChildren();
    for (std::size_t i = Content()->ChildCount(); i-- > 0;)
        if (auto* cell = dynamic_cast<ListCell*>(Content()->Child(i))) cell->Destroy();
}

float RecyclingList::EntryTop(int dataIndex) const {
    if (dataIndex < 0 || dataIndex > NumberOfEntries()) throw ArgumentOutOfRange("dataIndex");
    return static_cast<float>(static_cast<double>(_topPadding) +
                              _prefix[static_cast<std::size_t>(dataIndex)] +
                              static_cast<double>(_spacing) * dataIndex);
}

float RecyclingList::ContentHeight() const {
    int n = NumberOfEntries();
    double height = static_cast<double>(_topPadding) + _bottomPadding + _prefix.back();
    if (n > 1) height += static_cast<double>(_spacing) * (n - 1);
    return static_cast<float>(height);
}

float RecyclingList::ScrollSize() const {
    return std::max(0.0f, Content()->Height() - ViewBounds().height);
}

float RecyclingList::ScrollPosition() const {
    return ContentPosition().y;
}

void RecyclingList::SetScrollPosition(float position) {
    StopMovement();
    SetContentPosition({ContentPosition().x, std::clamp(position, 0.0f, ScrollSize())});
}

void RecyclingList::Reload(float scrollFraction) {
    int n = _dataSource ? std::max(0, _dataSource->GetNumberOfCells()) : 0;
    _sizes.assign(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
        _sizes[static_cast<std::size_t>(i)] = std::max(0.0f, _dataSource->GetCellViewSize(i));
    _prefix.assign(_sizes.size() + 1, 0.0);
    std::partial_sum(_sizes.begin(), _sizes.end(), _prefix.begin() + 1,
                     [](double sum, float size) { return sum + size; });
    Content()->SetHeight(ContentHeight());

    // Last entry first: its cell is the newest child of the content, so each move is cheap.
    while (!_active.empty()) Recycle(*_active.rbegin()->second);
    StopMovement();
    float position = std::clamp(scrollFraction, 0.0f, 1.0f) * ScrollSize();
    // Placed directly: the cells are shown once, below, not on the way.
    Content()->SetAnchoredPosition({ContentPosition().x, position});
    RefreshVisible();
}

std::pair<int, int> RecyclingList::VisibleRange() const {
    int n = NumberOfEntries();
    if (n == 0) return {0, -1};
    float top = ScrollPosition();
    float bottom = top + ViewBounds().height;
    auto size = [&](int i) { return _sizes[static_cast<std::size_t>(i)]; };
    auto bottomOf = [&](int i) { return EntryTop(i) + size(i); };
    // Entry tops and bottoms grow with the index, so both ends are binary searches. An entry
    // that only touches the view is out, unless it has no height: an empty entry at the very
    // end still counts as shown, so LastVisibleCellIndex tells its owner that the reader has
    // reached the end.
    int first = FirstNotBelow(n, [&](int i) { return bottomOf(i) < top; });
    while (first < n && size(first) > 0 && bottomOf(first) == top) ++first;
    int last = FirstNotBelow(n, [&](int i) { return EntryTop(i) <= bottom; }) - 1;
    while (last >= first && size(last) > 0 && EntryTop(last) == bottom) --last;
    return {first, last};
}

void RecyclingList::RefreshVisible() {
    // A data source that scrolls the list while filling a cell must not start a second pass
    // inside this one.
    if (_refreshing) return;
    _refreshing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_refreshing};
    _laidOutViewHeight = ViewBounds().height;
    auto [first, last] = VisibleRange();
    std::vector<ListCell*> leaving;
    for (auto& [index, cell] : _active)
        if (index < first || index > last) leaving.push_back(cell);
    for (ListCell* cell : leaving) Recycle(*cell);
    for (int i = first; i <= last && _dataSource; ++i) {
        if (_active.contains(i)) continue;
        ListCell* cell = _dataSource->GetCellView(i, i - first);
        if (!cell) throw NullReference();
        if (cell->Parent() != Content()) cell->SetParent(*Content());
        cell->_dataIndex = i;
        cell->_cellIndex = i - first;
        _active[i] = cell;
        cell->AnchorTopRow(EntryTop(i), _sizes[static_cast<std::size_t>(i)]);
        cell->SetActive(true);
        if (_onVisibility) _onVisibility(*cell);
    }
}

void RecyclingList::Recycle(ListCell& cell) {
    _active.erase(cell._dataIndex);
    cell.SetActive(false);
    cell.SetParent(*_pool);
    // The callback still sees which entry the cell showed.
    if (_onVisibility) _onVisibility(cell);
    cell._dataIndex = -1;
    cell._cellIndex = -1;
}

ListCell* RecyclingList::GetFreeCell(ListCell& cellTemplate) {
    if (cellTemplate.CellIdentifier().empty()) cellTemplate.SetCellIdentifier(NewIdentifier());
    const std::string& identifier = cellTemplate.CellIdentifier();
    for (std::size_t i = _pool->ChildCount(); i-- > 0;) {
        auto* cell = static_cast<ListCell*>(_pool->Child(i));
        if (cell->CellIdentifier() != identifier) continue;
        cell->SetParent(*Content());
        return cell;
    }
    std::unique_ptr<Node> copy = cellTemplate.Clone();
    auto* cell = static_cast<ListCell*>(copy.get());
    cell->SetActive(false);
    Content()->AddChild(std::move(copy));
    return cell;
}

int RecyclingList::LastVisibleCellIndex() const {
    return _active.empty() ? -1 : _active.rbegin()->first;
}

int RecyclingList::FirstVisibleCellIndex() const {
    return _active.empty() ? -1 : _active.begin()->first;
}

ListCell* RecyclingList::CellAt(int dataIndex) const {
    auto it = _active.find(dataIndex);
    return it == _active.end() ? nullptr : it->second;
}

int RecyclingList::RecycledCellCount() const {
    return static_cast<int>(_pool->ChildCount());
}

void RecyclingList::ClearActive() {
    // Forgotten with their cells: a glide or a resize before the next Reload must not ask the
    // data source for entries it may no longer have.
    _sizes.clear();
    _prefix.assign(1, 0.0);
    std::map<int, ListCell*> active;
    active.swap(_active);
    for (auto it = active.rbegin(); it != active.rend(); ++it) it->second->Destroy();
}

void RecyclingList::ClearRecycled() {
    _pool->DestroyChildren();
}

void RecyclingList::ClearAll() {
    ClearActive();
    ClearRecycled();
}

void RecyclingList::OnContentMoved() {
    RefreshVisible();
}

void RecyclingList::OnTick(float deltaSeconds) {
    ScrollView::OnTick(deltaSeconds);
    // The view was resized without a reload: show what came into view.
    if (ViewBounds().height != _laidOutViewHeight && !_sizes.empty()) RefreshVisible();
}

}  // namespace Platform
