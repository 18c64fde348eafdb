#pragma once
// Stands in for the death screen until it is built: the script's Show Death fades the screen
// out, shows the death's title and subtitle, fades in, and a tap (after a moment) goes back
// into the game screen, which resumes from the autosave the command wrote. Records each call.
#include <cstdint>
#include <vector>

#include "chat/ChatScreens.h"
#include "platform/app/Component.h"
#include "ui/StoryPageUIComponent.h"

namespace Corvane::UI {

class DeathStandInUIComponent : public Platform::Component,
                                public StoryPageUIComponent,
                                public IDeathScreen {
public:
    using StoryPageUIComponent::StoryPageUIComponent;

    // The End records shown, in order.
    std::vector<std::int32_t> shownIds;

    void Initialize();
    void Show(std::int32_t id) override;

protected:
    void OnTapped() override;
};

}  // namespace Corvane::UI
