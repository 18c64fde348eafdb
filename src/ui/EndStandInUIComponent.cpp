/*
 * Shows a placeholder page for an ending or a dream: Show records and announces the call, and
 * nested fade callbacks first fill the page, then enable the tap.
 */
#include "ui/EndStandInUIComponent.h"

#include "presentation/TransitionComponent.h"
#include "tables/Table.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {
constexpr int SceneFlowPreset = 0;
}

void EndStandInUIComponent::Initialize() {
    HidePage();
}

void EndStandInUIComponent::Show(std::int32_t index, bool doShowEndCredit) {
    shown.emplace_back(index, doShowEndCredit);
    // The credits flag only picks the announced name here; the tap goes back to the game in both
    // cases.
    RootUIComponent::Get().NotifyScreenShown(doShowEndCredit ? "end" : "dream");
    const std::string title = ScreenTexts::UiString(index);
    const std::string subtitle = ScreenTexts::UiString(::Table::End[index].subtitleCode);
    Utility::TransitionComponent::Get().FadeOut(SceneFlowPreset, [this, title, subtitle] {
        ShowPage(title, subtitle);
        Utility::TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] { EnableAfterDelay(); });
    });
}

void EndStandInUIComponent::OnTapped() {
    RootUIComponent::Get().MoveToGameUI(false);
}

}  // namespace Corvane::UI
