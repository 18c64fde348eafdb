#pragma once
// How the game screen fills its collection tabs: the achievement, history, character and
// timeline pages of its prefab each become their tab, made from the tab's own prefab and
// registered with the scene (so that the cells and the autoplay find them). The panels
// (PlayHistoryUIComponent, HistoryDescriptionUIComponent, CharacterInfoUIComponent) are made
// by the game screen itself from their panel nodes.
#include <cstdint>
#include <memory>

#include "platform/app/Scene.h"
#include "platform/ui/Node.h"
#include "presentation/TabUIComponent.h"

namespace Corvane::UI {

class CollectionScreens {
public:
    // The tab of `tabUIType` (ICollectionHost's numbers: achievements, history, characters or
    // timeline) made inside `page`. ArgumentOutOfRange for the chat tab or a number outside
    // the tabs.
    static std::unique_ptr<TabUIComponent> MakeTab(std::int32_t tabUIType, Platform::Node& page,
                                                   Platform::Scene& scene);
};

}  // namespace Corvane::UI
