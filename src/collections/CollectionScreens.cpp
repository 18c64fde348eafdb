/*
 * Builds a single collection tab on request. The tab number picks the component class, whose
 * constructor fills the given page, and the finished tab is registered with the scene before it is
 * handed back. The switch works with the numbers of ICollectionHost, so a new tab needs both a
 * constant there and a case here.
 */
#include "collections/CollectionScreens.h"

#include <string>

#include "collections/ICollectionHost.h"
#include "collections/characters/CharacterListUIComponent.h"
#include "collections/history/AchievementUIComponent.h"
#include "collections/history/HistoryUIComponent.h"
#include "collections/timeline/TimelineUIComponent.h"
#include "platform/core/Errors.h"

namespace Corvane::UI {

std::unique_ptr<TabUIComponent> CollectionScreens::MakeTab(std::int32_t tabUIType,
                                                           Platform::Node& page,
                                                           Platform::Scene& scene) {
    std::unique_ptr<TabUIComponent> tab;
    switch (tabUIType) {
        case ICollectionHost::AchievementTab:
            tab = std::make_unique<AchievementUIComponent>(page);
            break;
        case ICollectionHost::HistoryTab:
            tab = std::make_unique<HistoryUIComponent>(page);
            break;
        case ICollectionHost::CharacterListTab:
            tab = std::make_unique<CharacterListUIComponent>(page);
            break;
        case ICollectionHost::TimelineTab:
            tab = std::make_unique<TimelineUIComponent>(page);
            break;
        default:
            throw Platform::ArgumentOutOfRange("tabUIType: " + std::to_string(tabUIType) +
                                               " is not a collection tab");
    }
    // The scene is given a reference while the caller receives the owning pointer. A number
    // without a case has already thrown, so `tab` is never null here.
    scene.Register(*tab);
    return tab;
}

}  // namespace Corvane::UI
