/*
 * Runs a placeholder page through a chain of callbacks: Show records the call, reads the texts,
 * and swaps the page in only once the fade-out calls back.
 */
#include "ui/DeathStandInUIComponent.h"

#include "presentation/TransitionComponent.h"
#include "tables/Table.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {
constexpr int SceneFlowPreset = 0;
}

void DeathStandInUIComponent::Initialize() {
    HidePage();
}

void DeathStandInUIComponent::Show(std::int32_t id) {
    shownIds.push_back(id);
    RootUIComponent::Get().NotifyScreenShown("death");
    // Both texts are read before the fade and captured by value, so the callback does not look at
    // the tables again.
    const std::string title = ScreenTexts::UiString(id);
    const std::string subtitle = ScreenTexts::UiString(::Table::End[id].subtitleCode);
    Utility::TransitionComponent::Get().FadeOut(SceneFlowPreset, [this, title, subtitle] {
        ShowPage(title, subtitle);
        Utility::TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] { EnableAfterDelay(); });
    });
}

void DeathStandInUIComponent::OnTapped() {
    RootUIComponent::Get().MoveToGameUI(false);
}

}  // namespace Corvane::UI
