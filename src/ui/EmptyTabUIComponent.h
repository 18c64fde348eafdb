#pragma once
// A tab of the game screen whose content is not built yet (achievements, history, characters,
// timeline): its page slides in and out like any tab and the title bar names it, but the page
// is empty. Like every tab but the chat, it hides itself when it is set up.
#include "presentation/TabUIComponent.h"

namespace Corvane::UI {

class EmptyTabUIComponent : public TabUIComponent {
public:
    using TabUIComponent::TabUIComponent;

    void SetupComponent() override;
};

}  // namespace Corvane::UI
