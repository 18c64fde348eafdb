/*
 * Feeds a recycling list with rows of history entries. The constructor builds the tab from its
 * prefab and looks up the list and the row template; SetupComponent then registers this object as
 * the list's data source, so it has to run before the first appearance. Each appearance counts the
 * rows again and reloads the list, and each disappearance keeps the scroll offset and empties it.
 * The list calls back for the row count, the row height and the cells.
 */
#include "collections/history/HistoryUIComponent.h"

#include "collections/history/HistoryCellView.h"
#include "platform/app/Scene.h"
#include "platform/ui/Prefab.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

constexpr const char* TabPrefab = "Layout/Prefabs/History/HistoryTab";

}  // namespace

HistoryUIComponent::HistoryUIComponent(Platform::Node& page) : TabUIComponent(page) {
    page.DestroyChildren();
    auto prefab = Platform::Prefab::Load(TabPrefab);
    Platform::Node& tab = prefab->Instantiate(page);
    // The member's own default is passed as the fallback, so a prefab without the value keeps it.
    fixedContentHeight = prefab->Value<int>("fixedContentHeight", fixedContentHeight);
    contentCountPerCell = prefab->Value<int>("contentCountPerCell", contentCountPerCell);
    scrollComponent = &Platform::FindRequired<Platform::RecyclingList>(tab, "List");
    // The destructor asks this handle, not the raw pointer, whether the list still exists.
    _list = Platform::NodeHandle(scrollComponent);
    cellTemplate = &Platform::FindRequired<UIExtension::HistoryCellView>(tab, "Templates/Row");
}

HistoryUIComponent::~HistoryUIComponent() {
    if (auto* list = _list.Get<Platform::RecyclingList>()) {
        if (list->DataSource() == this) list->SetDataSource(nullptr);
    }
}

HistoryUIComponent& HistoryUIComponent::Get() {
    return _component.Get("No object in the scene carries the HistoryUIComponent");
}

std::int32_t HistoryUIComponent::RowsFor(std::int32_t entries, std::int32_t perRow) {
    // Whole rows, the last one partly filled: with three entries a row, eight entries take
    // three rows, not the four that entries / perRow + entries % perRow would give.
    if (perRow <= 0 || entries <= 0) return 0;
    // Adding perRow - 1 makes the integer division round up: 8 entries at 3 a row give 10 / 3 = 3,
    // while 6 entries give 8 / 3 = 2.
    return (entries + perRow - 1) / perRow;
}

void HistoryUIComponent::SetupComponent() {
    TabUIComponent::SetupComponent();
    cellTemplate->Initialize();
    _cellCount = RowsFor(static_cast<std::int32_t>(::Table::History.Count()), contentCountPerCell);
    scrollComponent->SetDataSource(this);
    _savedScrollPosition = 0;
    RectTransform().SetActive(false);
}

void HistoryUIComponent::OnComponentAppears() {
    RectTransform().SetActive(true);
    // Counted before Reload, because GetNumberOfCells answers from _cellCount.
    _cellCount = RowsFor(static_cast<std::int32_t>(::Table::History.Count()), contentCountPerCell);
    scrollComponent->Reload(0);
    scrollComponent->SetScrollPosition(_savedScrollPosition);
}

void HistoryUIComponent::OnComponentDisappears() {
    // Read before ClearAll, so the offset is the one the player left and not that of an emptied
    // list.
    _savedScrollPosition = scrollComponent->ScrollPosition();
    scrollComponent->ClearAll();
    RectTransform().SetActive(false);
}

int HistoryUIComponent::GetNumberOfCells() {
    return _cellCount;
}

float HistoryUIComponent::GetCellViewSize(int) {
    return static_cast<float>(fixedContentHeight);
}

Platform::ListCell* HistoryUIComponent::GetCellView(int dataIndex, int) {
    auto* row =
        static_cast<UIExtension::HistoryCellView*>(scrollComponent->GetFreeCell(*cellTemplate));
    // A row is told only its first entry: with 2 entries a row, row 3 starts at entry 6.
    row->SetData(dataIndex * contentCountPerCell);
    return row;
}

}  // namespace Corvane::UI
