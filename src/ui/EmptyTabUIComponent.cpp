/*
 * Gives the tab's page its font, strings and origin position, then leaves it inactive.
 */
#include "ui/EmptyTabUIComponent.h"

#include "ui/ScreenTexts.h"

namespace Corvane::UI {

void EmptyTabUIComponent::SetupComponent() {
    ScreenTexts::ApplyDefaultFont(RectTransform());
    ScreenTexts::ApplyUiStrings(RectTransform());
    RectTransform().SetAnchoredPosition({0, 0});
    RectTransform().SetActive(false);
}

}  // namespace Corvane::UI
