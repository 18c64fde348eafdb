/*
 * Reaches the canvas node through a handle looked up on each call, so that a node destroyed
 * elsewhere is noticed.
 */
#include "ui/SubCanvasComponent.h"

#include "platform/core/Errors.h"

namespace Corvane::UI {

SubCanvasComponent::SubCanvasComponent(Platform::Node& rectTransform)
    : _rectTransform(&rectTransform) {}

SubCanvasComponent::~SubCanvasComponent() = default;

Platform::Node& SubCanvasComponent::RectTransform() const {
    Platform::Node* node = _rectTransform.Get();
    if (!node) throw Platform::NullReference("The screen's canvas has been destroyed");
    return *node;
}

// A destroyed node counts as inactive here, whereas RectTransform throws for it.
bool SubCanvasComponent::IsActive() const {
    const Platform::Node* node = _rectTransform.Get();
    return node && node->ActiveInHierarchy();
}

void SubCanvasComponent::SetupComponent() {}

}  // namespace Corvane::UI
