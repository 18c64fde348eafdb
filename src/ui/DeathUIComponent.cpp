/*
 * Fills a page while the screen is faded out and reports to the autoplay while it is up. Show
 * starts the fade, its callback activates and fills the page, and the fade-in's callback lets taps
 * through after a delay. Initialize must put the page away again, because nothing else here clears
 * _holding.
 */
#include "ui/DeathUIComponent.h"

#include "platform/ui/Prefab.h"
#include "presentation/TransitionComponent.h"
#include "tables/Table.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/StoryPageText.h"

namespace Corvane::UI {

namespace {
// Every hand-over of the scene flow fades with the same preset.
constexpr int SceneFlowPreset = 0;
constexpr std::int32_t ContinueCode = 0;
}  // namespace

DeathUIComponent::DeathUIComponent(Platform::Node& page, Platform::FrameLoop& loop)
    : TappablePage(page, loop) {
    titleText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Title");
    subtitleText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Subtitle");
}

DeathUIComponent& DeathUIComponent::Get() {
    return _component.Get("No object in the scene carries the DeathUIComponent");
}

void DeathUIComponent::Initialize() {
    StopInteraction();
    _holding = false;
    ScreenTexts::ApplyDefaultFont(RectTransform());
    RectTransform().SetAnchoredPosition({0, 0});
    RectTransform().SetActive(false);
}

void DeathUIComponent::Show(std::int32_t id) {
    // Held from the call on, before the page is visible, so the autoplay already sees this screen
    // during the fade.
    _holding = true;
    RootUIComponent::Get().NotifyScreenShown("death");
    Utility::TransitionComponent::Get().FadeOut(SceneFlowPreset, [this, id] {
        StopInteraction();
        RectTransform().SetActive(true);
        Fill(id);
        Utility::TransitionComponent::Get().FadeIn(SceneFlowPreset,
                                                   [this] { EnableInteractionAfterDelay(); });
    });
}

void DeathUIComponent::Fill(std::int32_t id) {
    titleText->SetText(
        StoryPageText::UiString("death screen", id, "the title of End " + std::to_string(id)));
    // A missing record gives null: the title is still looked up by id, but the subtitle is left
    // empty instead of reading through the pointer.
    const ::End* end = StoryPageText::EndRecord("death screen", id);
    subtitleText->SetText(end ? StoryPageText::UiString("death screen", end->subtitleCode,
                                                        "the subtitle of End " + std::to_string(id))
                              : std::string());
    continueText->SetText(StoryPageText::UiString("death screen", ContinueCode, "the tap prompt"));
}

void DeathUIComponent::OnTapped() {
    RootUIComponent::Get().MoveToGameUI(false);
}

Platform::Node* DeathUIComponent::AutoplayTapTarget() const {
    // While the page holds but takes no taps yet, null tells the autoplay there is nothing to tap.
    return _holding && interactable ? &RectTransform() : nullptr;
}

}  // namespace Corvane::UI
