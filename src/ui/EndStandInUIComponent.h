#pragma once
// Stands in for the end screen until it is built: a dream or an ending fades in with its title
// and subtitle, and a tap (after a moment) goes back into the game screen, which resumes from
// the autosave the script's Show command wrote. The ending credits and the review request
// that an ending may lead to come with the end screen itself. Records each call.
#include <cstdint>
#include <utility>
#include <vector>

#include "chat/ChatScreens.h"
#include "platform/app/Component.h"
#include "ui/StoryPageUIComponent.h"

namespace Corvane::UI {

class EndStandInUIComponent : public Platform::Component,
                              public StoryPageUIComponent,
                              public IEndScreen {
public:
    using StoryPageUIComponent::StoryPageUIComponent;

    // The End records shown with their credits flag, in order.
    std::vector<std::pair<std::int32_t, bool>> shown;

    void Initialize();
    void Show(std::int32_t index, bool doShowEndCredit) override;

protected:
    void OnTapped() override;
};

}  // namespace Corvane::UI
