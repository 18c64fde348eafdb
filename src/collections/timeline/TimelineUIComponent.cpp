/*
 * Builds the timeline tab from its prefab and fills the scrolling map with one cell per table row,
 * each cloned from the template its cellType selects. SetupComponent must run before the tab is
 * shown, because OnComponentAppears only refreshes cells that already exist. The spawnedCells list
 * is the shared state: set-up pairs it with the table by position, CellOf searches it and
 * FitContent measures it.
 */
#include "collections/timeline/TimelineUIComponent.h"

#include <algorithm>
#include <string>

#include "collections/ICollectionHost.h"
#include "collections/timeline/TimelineCell.h"
#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

constexpr const char* TabPrefab = "Layout/Prefabs/Timeline/TimelineTab";
// Below the lowest cell, so that the closing title does not end at the screen's edge.
constexpr float MapBottomMargin = 320;

}  // namespace

TimelineUIComponent::TimelineUIComponent(Platform::Node& page) : TabUIComponent(page) {
    // The page's stand-in look gives way to the map.
    page.DestroyChildren();
    auto prefab = Platform::Prefab::Load(TabPrefab);
    Platform::Node& tab = prefab->Instantiate(page);
    _tab = Platform::NodeHandle(&tab);
    scrollRect = &Platform::FindRequired<Platform::ScrollView>(tab, "Map");
    _contentHeight = prefab->Value<float>("contentHeight", 0);
    auto& templates = Platform::FindRequired<Platform::Node>(tab, "Templates");
    // Slots and keys run in parallel, and their order is the cellType numbering: index 4 is the
    // history template in both, and also in TemplateOf. A new type has to be added at the same
    // position in all three lists.
    TimelineCell** slots[CellTypeCount] = {&chapterTitleTemplate, &checkpointATemplate,
                                           &checkpointBTemplate,  &checkpointCTemplate,
                                           &historyTemplate,      &titleTemplate};
    const char* keys[CellTypeCount] = {"chapterTitleTemplate", "checkpointATemplate",
                                       "checkpointBTemplate",  "checkpointCTemplate",
                                       "historyTemplate",      "titleTemplate"};
    for (int i = 0; i < CellTypeCount; ++i) {
        *slots[i] = &Platform::Prefab::Load(prefab->Value<std::string>(keys[i]))
                         ->Instantiate<TimelineCell>(templates);
    }
}

TimelineUIComponent::~TimelineUIComponent() = default;

TimelineUIComponent& TimelineUIComponent::Get() {
    return _component.Get("No object in the scene carries the TimelineUIComponent");
}

TimelineUIComponent::TimelineCell& TimelineUIComponent::TemplateOf(std::int32_t cellType) const {
    TimelineCell* const templates[CellTypeCount] = {chapterTitleTemplate, checkpointATemplate,
                                                    checkpointBTemplate,  checkpointCTemplate,
                                                    historyTemplate,      titleTemplate};
    // Checked before the array is indexed, since the value comes straight from table data; -1 and
    // 6 both throw.
    if (cellType < 0 || cellType >= CellTypeCount) {
        throw Platform::ArgumentOutOfRange("cellType: " + std::to_string(cellType) +
                                           " is not a timeline cell type (0 to 5)");
    }
    TimelineCell* cell = templates[cellType];
    if (!cell)
        throw Platform::NullReference("the timeline has no template of cell type " +
                                      std::to_string(cellType));
    return *cell;
}

TimelineUIComponent::TimelineCell* TimelineUIComponent::CellOf(std::int32_t record) const {
    for (TimelineCell* cell : spawnedCells) {
        if (cell->id == record) return cell;
    }
    return nullptr;
}

void TimelineUIComponent::SpawnCells() {
    // The scene nodes go first, while the list still holds their pointers; clearing it first would
    // leave the old cells on the map.
    for (TimelineCell* cell : spawnedCells) cell->Destroy();
    spawnedCells.clear();
    Platform::Node& content = *scrollRect->Content();
    for (const Timeline& record : ::Table::Timeline) {
        TimelineCell& cellTemplate = TemplateOf(record.cellType);
        auto* cell = static_cast<TimelineCell*>(content.AddChild(cellTemplate.Clone()));
        // Initialize comes before SetData because it stores the id through which SetData
        // overrides, such as TitleCell's, find their record.
        cell->Initialize(record.num);
        cell->SetData();
        spawnedCells.push_back(cell);
    }
}

void TimelineUIComponent::FitContent() {
    // The map's picture is painted for the table's layout; cells added further down still get
    // room below them.
    float lowest = 0;
    for (const TimelineCell* cell : spawnedCells) {
        // Distance from the map's top to the cell's lower edge, with y negative downwards. A cell
        // at y -1000, 200 high with pivot 0.5, gives 1000 + 100 = 1100, so the content becomes at
        // least 1420 high with the margin.
        const float bottom = -cell->AnchoredPosition().y + cell->Height() * (1 - cell->Pivot().y);
        lowest = std::max(lowest, bottom);
    }
    scrollRect->Content()->SetHeight(std::max(_contentHeight, lowest + MapBottomMargin));
}

void TimelineUIComponent::SetupComponent() {
    // A count that differs from the table rebuilds everything. That also covers a spawn cut short
    // by a bad cellType, which leaves fewer cells than rows, so the next set-up starts over.
    if (spawnedCells.empty() || spawnedCells.size() != ::Table::Timeline.Count()) {
        SpawnCells();
    } else {
        for (std::size_t k = 0; k < spawnedCells.size(); ++k) {
            spawnedCells[k]->Initialize(::Table::Timeline.ElementAt(k).num);
            spawnedCells[k]->SetData();
        }
    }
    // Runs after every cell has its position, which it measures.
    FitContent();
    RectTransform().SetActive(false);
}

void TimelineUIComponent::OnComponentAppears() {
    RectTransform().SetActive(true);
    // Only the general flag and the tab's badge are cleared here; the route marks wait for
    // OnComponentDisappears, so the refresh below still comes before their reset.
    Utility::DataManager::SetRouteUpdated(false);
    ICollectionHost::Get().UpdateNoticingIcon(ICollectionHost::TimelineTab, false);
    for (TimelineCell* cell : spawnedCells) cell->SetData();
}

void TimelineUIComponent::OnComponentDisappears() {
    // The highlights stay until the player has seen them and left.
    Utility::DataManager::ResetRouteUpdateState();
    RectTransform().SetActive(false);
}

}  // namespace Corvane::UI
