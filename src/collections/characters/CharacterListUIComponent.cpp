/*
 * Feeds the character table to a recycling list. The list asks this tab, as its data source, for
 * the number of rows, their heights and the filled cells, and each data index is a position in the
 * CharacterList table. SetupComponent must come first, as it prepares the templates and connects
 * the list. After that, appearing fills the list and disappearing empties it, with
 * savedScrollPosition carrying the offset from one visit to the next.
 */
#include "collections/characters/CharacterListUIComponent.h"

#include "collections/characters/MainCharacterInfoCellView.h"
#include "collections/characters/SubCharacterInfoCellView.h"
#include "platform/app/Scene.h"
#include "platform/ui/Prefab.h"
#include "tables/Table.h"

namespace Corvane::UI {

namespace {

using UIExtension::CharacterInfoCellView;
using UIExtension::CharacterListUIComponentExtension::MainCharacterInfoCellView;
using UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView;

constexpr const char* TabPrefab = "Layout/Prefabs/Characters/CharacterTab";

const ::CharacterList& RowAt(int dataIndex) {
    return ::Table::CharacterList.ElementAt(static_cast<std::size_t>(dataIndex));
}

}  // namespace

CharacterListUIComponent::CharacterListUIComponent(Platform::Node& page) : TabUIComponent(page) {
    page.DestroyChildren();
    Platform::Node& tab = Platform::Prefab::Load(TabPrefab)->Instantiate(page);
    scrollComponent = &Platform::FindRequired<Platform::RecyclingList>(tab, "List");
    _list = Platform::NodeHandle(scrollComponent);
    mainCellTemplate = &Platform::FindRequired<MainCharacterInfoCellView>(tab, "Templates/MainRow");
    subCellTemplate = &Platform::FindRequired<SubCharacterInfoCellView>(tab, "Templates/SubRow");
}

CharacterListUIComponent::~CharacterListUIComponent() {
    // The list may be gone before the tab, so it is reached through the handle and not through
    // scrollComponent. It is disconnected only if this tab is still its source, which leaves a
    // successor's connection alone.
    if (auto* list = _list.Get<Platform::RecyclingList>()) {
        if (list->DataSource() == this) list->SetDataSource(nullptr);
    }
}

CharacterListUIComponent& CharacterListUIComponent::Get() {
    return _component.Get("No object in the scene carries the CharacterListUIComponent");
}

void CharacterListUIComponent::SetupComponent() {
    // Fonts are set on the templates before the list is connected, so that rows cloned from them
    // already have the font.
    mainCellTemplate->Initialize();
    subCellTemplate->Initialize();
    scrollComponent->SetDataSource(this);
    savedScrollPosition = 0;
    RectTransform().SetActive(false);
}

void CharacterListUIComponent::OnComponentAppears() {
    RectTransform().SetActive(true);
    // The rows are rebuilt from the top first, and the saved offset is applied once there is
    // content to scroll.
    scrollComponent->Reload(0);
    scrollComponent->SetScrollPosition(savedScrollPosition);
}

void CharacterListUIComponent::OnComponentDisappears() {
    // The offset has to be read before ClearAll takes the rows away.
    savedScrollPosition = scrollComponent->ScrollPosition();
    scrollComponent->ClearAll();
    RectTransform().SetActive(false);
}

int CharacterListUIComponent::GetNumberOfCells() {
    return static_cast<int>(::Table::CharacterList.Count());
}

// The height must follow the same isMainCharacter test that GetCellView uses to choose the
// template. A main row followed by two story rows gives 900, 420 and 420.
float CharacterListUIComponent::GetCellViewSize(int dataIndex) {
    return RowAt(dataIndex).isMainCharacter ? MainCharacterCellFixedHeight
                                            : SubCharacterCellFixedHeight;
}

Platform::ListCell* CharacterListUIComponent::GetCellView(int dataIndex, int) {
    const ::CharacterList& row = RowAt(dataIndex);
    CharacterInfoCellView& rowTemplate =
        row.isMainCharacter ? static_cast<CharacterInfoCellView&>(*mainCellTemplate)
                            : static_cast<CharacterInfoCellView&>(*subCellTemplate);
    // Both templates derive from CharacterInfoCellView, which is what the cast relies on, and the
    // virtual SetData then fills the row in its own way. It takes the character number from the
    // row, not the data index.
    auto* cell = static_cast<CharacterInfoCellView*>(scrollComponent->GetFreeCell(rowTemplate));
    cell->SetData(row.num);
    return cell;
}

}  // namespace Corvane::UI
