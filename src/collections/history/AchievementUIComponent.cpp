/*
 * Runs the achievement tab as the data source of a recycling list. The constructor builds the tab
 * from its prefab and finds the list and the cell template; SetupComponent must then connect the
 * list before the tab appears. On each appearance the list is reloaded and asks back for the cell
 * count, sizes and filled cells. The scroll offset is saved on leaving and put back after the
 * reload.
 */
#include "collections/history/AchievementUIComponent.h"

#include "collections/ICollectionHost.h"
#include "collections/history/AchievementCellView.h"
#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "state/DataManager.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

constexpr const char* TabPrefab = "Layout/Prefabs/Achievement/AchievementTab";

}  // namespace

AchievementUIComponent::AchievementUIComponent(Platform::Node& page) : TabUIComponent(page) {
    // The page is emptied first, so the instantiated tab does not share it with older children.
    page.DestroyChildren();
    auto prefab = Platform::Prefab::Load(TabPrefab);
    Platform::Node& tab = prefab->Instantiate(page);
    fixedCellHeight = prefab->Value<int>("fixedCellHeight", fixedCellHeight);
    scrollComponent = &Platform::FindRequired<Platform::RecyclingList>(tab, "List");
    _list = Platform::NodeHandle(scrollComponent);
    cellTemplate = &Platform::FindRequired<UIExtension::AchievementCellView>(tab, "Templates/Cell");
}

AchievementUIComponent::~AchievementUIComponent() {
    // The list may have been destroyed before this component, hence the handle. The source is
    // cleared only if it is still this object, so a successor's registration is left in place.
    if (auto* list = _list.Get<Platform::RecyclingList>()) {
        if (list->DataSource() == this) list->SetDataSource(nullptr);
    }
}

AchievementUIComponent& AchievementUIComponent::Get() {
    return _component.Get("No object in the scene carries the AchievementUIComponent");
}

void AchievementUIComponent::SetupComponent() {
    TabUIComponent::SetupComponent();
    scrollComponent->SetDataSource(this);
    // The template gets its font here; GetCellView fills cells with SetData alone and does not
    // call Initialize.
    cellTemplate->Initialize();
    savedScrollPosition = 0;
    RectTransform().SetActive(false);
}

void AchievementUIComponent::OnComponentAppears() {
    RectTransform().SetActive(true);
    Utility::DataManager::SetAchievementUpdated(false);
    ICollectionHost::Get().UpdateNoticingIcon(ICollectionHost::AchievementTab, false);
    // Reload starts at the top, so the saved offset has to be applied after it.
    scrollComponent->Reload(0);
    scrollComponent->SetScrollPosition(savedScrollPosition);
}

void AchievementUIComponent::OnComponentDisappears() {
    // The offset is read while the list still has its cells, before ClearAll empties it.
    savedScrollPosition = scrollComponent->ScrollPosition();
    scrollComponent->ClearAll();
    RectTransform().SetActive(false);
}

int AchievementUIComponent::GetNumberOfCells() {
    return static_cast<int>(::Table::Achievement.Count());
}

float AchievementUIComponent::GetCellViewSize(int) {
    return static_cast<float>(fixedCellHeight);
}

Platform::ListCell* AchievementUIComponent::GetCellView(int dataIndex, int) {
    auto* cell = dynamic_cast<UIExtension::AchievementCellView*>(
        scrollComponent->GetFreeCell(*cellTemplate));
    // The cast gives null both for a missing cell and for one of another type, so this covers
    // both.
    if (!cell) throw Platform::NullReference("Cannot get a cell from scroller component.");
    cell->SetData(dataIndex);
    return cell;
}

}  // namespace Corvane::UI
