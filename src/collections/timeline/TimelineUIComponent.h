#pragma once
// The timeline tab: the whole story as a scrolling map of cells (chapter titles, checkpoints,
// history cells and the closing title), each placed where its Timeline record says and opened
// by the routes the player has reached. Showing the tab clears its notice badge; leaving it
// erases the highlight marks of the routes it showed as new.
//
// The tab is made from Layout/Prefabs/Timeline/TimelineTab inside the game screen's timeline
// page; the parts it finds:
//   "Map"         the scroll view (ScrollView) whose content holds the map picture and cells
//   "Templates"   an inactive node that holds the six cell templates, prefabs named in the
//                 root's values (chapterTitleTemplate, checkpointATemplate, ...)
// The root's value "contentHeight" is the map's height; a map with cells further down grows
// to hold them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "presentation/TabUIComponent.h"

namespace Corvane::UIExtension::TimelineUIComponentExtension {
class TimelineCell;
}

namespace Corvane::UI {

class TimelineUIComponent : public TabUIComponent {
public:
    using TimelineCell = UIExtension::TimelineUIComponentExtension::TimelineCell;

    // Which class and template a Timeline record's cellType selects.
    enum class CellType : std::int32_t {
        Title = 0,
        CheckpointA = 1,
        CheckpointB = 2,
        CheckpointC = 3,
        History = 4,
        EndTitle = 5,
    };
    static constexpr std::int32_t CellTypeCount = 6;

    // `page` is the tab's page in the game screen; the tab's prefab is made inside it.
    explicit TimelineUIComponent(Platform::Node& page);
    ~TimelineUIComponent() override;

    // NullReference when the scene has no timeline tab.
    static TimelineUIComponent& Get();

    Platform::ScrollView* scrollRect = nullptr;
    TimelineCell* chapterTitleTemplate = nullptr;
    TimelineCell* checkpointATemplate = nullptr;
    TimelineCell* checkpointBTemplate = nullptr;
    TimelineCell* checkpointCTemplate = nullptr;
    TimelineCell* historyTemplate = nullptr;
    TimelineCell* titleTemplate = nullptr;
    // One cell per Timeline record, in table order; they live as long as the tab.
    std::vector<TimelineCell*> spawnedCells;

    // Makes the cells on the first set-up and refreshes them on later ones, then hides the
    // tab. ArgumentOutOfRange for a record whose cellType is not 0 to 5.
    void SetupComponent() override;
    // Shows the tab, clears the notice, refreshes every cell.
    void OnComponentAppears() override;
    // Erases the highlight marks read since the last time, hides the tab.
    void OnComponentDisappears() override;

    // The template of a cell type; ArgumentOutOfRange outside 0 to 5.
    TimelineCell& TemplateOf(std::int32_t cellType) const;
    // The cell of Timeline record `record`, or null.
    TimelineCell* CellOf(std::int32_t record) const;

private:
    void SpawnCells();
    void FitContent();

    Platform::NodeHandle _tab;
    float _contentHeight = 0;

    static inline Platform::CachedComponent<TimelineUIComponent> _component;
};

}  // namespace Corvane::UI
