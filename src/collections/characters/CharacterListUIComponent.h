#pragma once
// The character tab: the player's own row, then a row per story character, in the order of
// the CharacterList table. The rows are filled afresh every time the tab is shown, so what the
// story changed (unlocks, statistics, the title) shows on the next visit; the list keeps its
// scroll offset between visits.
//
// The tab is made from Layout/Prefabs/Characters/CharacterTab inside the game screen's
// character page; the parts it finds: "List" (RecyclingList), "Templates/MainRow" and
// "Templates/SubRow" (the two row templates).
#include <cstdint>

#include "platform/ui/ListCell.h"
#include "platform/ui/RecyclingList.h"
#include "presentation/TabUIComponent.h"

namespace Corvane::UIExtension::CharacterListUIComponentExtension {
class MainCharacterInfoCellView;
class SubCharacterInfoCellView;
}  // namespace Corvane::UIExtension::CharacterListUIComponentExtension

namespace Corvane::UI {

class CharacterListUIComponent : public TabUIComponent, public Platform::RecyclingListDataSource {
public:
    static constexpr float MainCharacterCellFixedHeight = 900;
    static constexpr float SubCharacterCellFixedHeight = 420;

    explicit CharacterListUIComponent(Platform::Node& page);
    ~CharacterListUIComponent() override;

    static CharacterListUIComponent& Get();

    Platform::RecyclingList* scrollComponent = nullptr;
    UIExtension::CharacterListUIComponentExtension::MainCharacterInfoCellView* mainCellTemplate =
        nullptr;
    UIExtension::CharacterListUIComponentExtension::SubCharacterInfoCellView* subCellTemplate =
        nullptr;
    float savedScrollPosition = 0;

    void SetupComponent() override;
    void OnComponentAppears() override;
    void OnComponentDisappears() override;

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;

private:
    Platform::NodeHandle _list;

    static inline Platform::CachedComponent<CharacterListUIComponent> _component;
};

}  // namespace Corvane::UI
