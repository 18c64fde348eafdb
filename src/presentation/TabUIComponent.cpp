/*
 * Shows and hides a tab by switching its panel node active or inactive, reaching the panel through
 * a handle that is checked at each use.
 */
#include "presentation/TabUIComponent.h"

#include "platform/core/Errors.h"

namespace Corvane::UI {

TabUIComponent::TabUIComponent(Platform::Node& rectTransform) : _rectTransform(&rectTransform) {}

TabUIComponent::~TabUIComponent() = default;

Platform::Node& TabUIComponent::RectTransform() const {
    // The handle gives null once the node is gone, so a late show or hide throws instead of
    // touching freed memory.
    Platform::Node* node = _rectTransform.Get();
    if (!node) throw Platform::NullReference("The tab's panel has been destroyed");
    return *node;
}

void TabUIComponent::SetupComponent() {}

void TabUIComponent::OnComponentAppears() {
    RectTransform().SetActive(true);
}

void TabUIComponent::OnComponentDisappears() {
    RectTransform().SetActive(false);
}

}  // namespace Corvane::UI
