#pragma once
// A tab of the game screen (achievements, history, chat, characters, timeline): a panel the
// game screen sets up at every entry and shows or hides as the player switches tabs or a
// panel opens over it. A tab that keeps these defaults is simply activated and deactivated;
// a tab with work of its own (the chat's story) overrides them to pause and resume it.
#include "platform/app/Component.h"
#include "platform/ui/Node.h"

namespace Corvane::UI {

class TabUIComponent : public Platform::Component {
public:
    // `rectTransform` is the tab's panel in the tree; the tab does not own it.
    explicit TabUIComponent(Platform::Node& rectTransform);
    ~TabUIComponent() override;

    // The tab's panel; NullReference once it has been destroyed.
    Platform::Node& RectTransform() const;

    // Puts the tab in its start state; nothing by default.
    virtual void SetupComponent();
    // The tab became visible (activates its panel by default).
    virtual void OnComponentAppears();
    // The tab was hidden or covered (deactivates its panel by default).
    virtual void OnComponentDisappears();

private:
    Platform::NodeHandle _rectTransform;
};

}  // namespace Corvane::UI
