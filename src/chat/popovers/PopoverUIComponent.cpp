/*
 * Gives pop-overs their shared defaults: set-up brings the panel to the front, and opening does
 * nothing.
 */
#include "chat/popovers/PopoverUIComponent.h"

namespace Corvane::UI {

PopoverUIComponent::PopoverUIComponent(std::string name) : Node(std::move(name)) {}

void PopoverUIComponent::Initialize(ChatUIComponent&) {
    SetAsLastSibling();
}

void PopoverUIComponent::Activate(int) {}

void PopoverUIComponent::Activate(int, bool) {}

}  // namespace Corvane::UI
