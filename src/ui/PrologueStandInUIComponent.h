#pragma once
// Stands in for the prologue page until it is built: the title page of a Prologue record (its
// title and subtitle over the night), which a tap leads into the chat from. It records every
// call the scene flow makes, so tests can read the hand-over.
#include <cstdint>
#include <vector>

#include "ui/PrologueScreen.h"
#include "ui/StoryPageUIComponent.h"

namespace Corvane::UI {

class PrologueStandInUIComponent : public StoryPageUIComponent, public IPrologueScreen {
public:
    using StoryPageUIComponent::StoryPageUIComponent;

    // The records shown, in order, and how often taps were enabled and the page released.
    std::vector<std::int32_t> assignedIds;
    int enableInteractionCount = 0;
    int deinitializeCount = 0;

    void SetupComponent() override;
    void AssignData(std::int32_t index) override;
    void EnableInteraction() override;
    void DeinitializeComponent() override;

protected:
    void OnTapped() override;
};

}  // namespace Corvane::UI
