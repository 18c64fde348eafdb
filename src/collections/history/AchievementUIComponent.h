#pragma once
// The achievement tab: every achievement in table order, unlocked ones with picture and
// title. Showing the tab clears its notice badge; the list keeps its scroll offset between
// visits.
//
// The tab is made from Layout/Prefabs/Achievement/AchievementTab inside the game screen's
// achievement page; the parts it finds: "List" (RecyclingList) and "Templates/Cell" (an
// AchievementCellView). The root's values may set fixedCellHeight.
#include <cstdint>

#include "platform/ui/ListCell.h"
#include "platform/ui/RecyclingList.h"
#include "presentation/TabUIComponent.h"

namespace Corvane::UIExtension {
class AchievementCellView;
}

namespace Corvane::UI {

class AchievementUIComponent : public TabUIComponent, public Platform::RecyclingListDataSource {
public:
    explicit AchievementUIComponent(Platform::Node& page);
    ~AchievementUIComponent() override;

    static AchievementUIComponent& Get();

    std::int32_t fixedCellHeight = 360;
    Platform::RecyclingList* scrollComponent = nullptr;
    UIExtension::AchievementCellView* cellTemplate = nullptr;
    float savedScrollPosition = 0;

    void SetupComponent() override;
    void OnComponentAppears() override;
    void OnComponentDisappears() override;

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    // NullReference "Cannot get a cell from scroller component." when the list hands out a
    // cell that is not an achievement cell.
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;

private:
    Platform::NodeHandle _list;

    static inline Platform::CachedComponent<AchievementUIComponent> _component;
};

}  // namespace Corvane::UI
