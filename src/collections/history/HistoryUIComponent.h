#pragma once
// The history tab: the collectibles as rows of a few entries each, filled from the History
// table and the player's unlocks every time the tab is shown; the list keeps its scroll
// offset between visits.
//
// The tab is made from Layout/Prefabs/History/HistoryTab inside the game screen's history
// page; the parts it finds: "List" (RecyclingList) and "Templates/Row" (the row template, a
// HistoryCellView). The root's values may set fixedContentHeight and contentCountPerCell.
#include <cstdint>

#include "platform/ui/ListCell.h"
#include "platform/ui/RecyclingList.h"
#include "presentation/TabUIComponent.h"

namespace Corvane::UIExtension {
class HistoryCellView;
}

namespace Corvane::UI {

class HistoryUIComponent : public TabUIComponent, public Platform::RecyclingListDataSource {
public:
    explicit HistoryUIComponent(Platform::Node& page);
    ~HistoryUIComponent() override;

    static HistoryUIComponent& Get();

    // The height of every row, and how many entries a row holds (its template's entries).
    std::int32_t fixedContentHeight = 380;
    std::int32_t contentCountPerCell = 2;
    Platform::RecyclingList* scrollComponent = nullptr;
    UIExtension::HistoryCellView* cellTemplate = nullptr;

    void SetupComponent() override;
    void OnComponentAppears() override;
    void OnComponentDisappears() override;

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;

    // The rows that hold `entries` entries, `perRow` to a row.
    static std::int32_t RowsFor(std::int32_t entries, std::int32_t perRow);
    std::int32_t CellCount() const { return _cellCount; }
    float SavedScrollPosition() const { return _savedScrollPosition; }

private:
    Platform::NodeHandle _list;
    std::int32_t _cellCount = 0;
    float _savedScrollPosition = 0;

    static inline Platform::CachedComponent<HistoryUIComponent> _component;
};

}  // namespace Corvane::UI
