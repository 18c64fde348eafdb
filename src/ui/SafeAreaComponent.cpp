/*
 * Turns the device's safe area from pixels into anchor fractions, so that the panel and its
 * children keep inside it.
 */
#include "ui/SafeAreaComponent.h"

#include "platform/app/Screen.h"

namespace Corvane::UI {

SafeAreaComponent::SafeAreaComponent(std::string name) : Node(std::move(name)) {
    SetPivot({0.5f, 0.5f});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
    UpdateLayout(0);
}

void SafeAreaComponent::UpdateLayout(float bottomPadding) {
    const Platform::Rect area = Platform::Screen::SafeArea();
    const float width = static_cast<float>(Platform::Screen::Width());
    const float height = static_cast<float>(Platform::Screen::Height());
    // For example, on a screen 2000 pixels high with area.y at 100, a bottomPadding of 60 gives a
    // lower anchor of 0.08.
    SetAnchors({area.x / width, (area.y + bottomPadding) / height},
               {(area.x + area.width) / width, (area.y + area.height) / height});
}

std::unique_ptr<Platform::Node> SafeAreaComponent::CloneSelf() const {
    return std::make_unique<SafeAreaComponent>(*this);
}

}  // namespace Corvane::UI
