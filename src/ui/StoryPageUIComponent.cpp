/*
 * Runs the tap cycle of a story page on one flag, _interactable. A derived page calls HidePage,
 * then ShowPage to fill in the texts, then EnableAfterDelay, whose routine turns taps on once the
 * delay is over. A click on the page root reaches OnPageClicked, which turns taps off again and
 * hands over to OnTapped.
 */
#include "ui/StoryPageUIComponent.h"

#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PushButton.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

StoryPageUIComponent::StoryPageUIComponent(Platform::Node& page, Platform::FrameLoop& loop)
    : _page(&page), _runner(loop) {
    _title = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Title");
    _subtitle = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Subtitle");
    _continue = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Continue");
    // The member's current value is the fallback, so a prefab without this entry keeps 1 second.
    delayToEnableInteraction =
        Platform::ValuesOf(page).Get<float>("delayToEnableInteraction", delayToEnableInteraction);
    auto& tapArea = Platform::FindRequired<Platform::PushButton>(page, "");
    _tapListener = tapArea.onClick.AddListener([this] { OnPageClicked(); });
}

// The routine and the click listener both use this object, so neither may outlive it. The page may
// already be gone, in which case there is no listener left to remove.
StoryPageUIComponent::~StoryPageUIComponent() {
    _runner.StopAll();
    if (auto* tapArea = _page.Get<Platform::PushButton>())
        tapArea->onClick.RemoveListener(_tapListener);
}

Platform::Node& StoryPageUIComponent::Page() const {
    Platform::Node* page = _page.Get();
    if (!page) throw Platform::NullReference("The story page has been destroyed");
    return *page;
}

bool StoryPageUIComponent::IsShown() const {
    const Platform::Node* page = _page.Get();
    return page && page->ActiveSelf();
}

void StoryPageUIComponent::HidePage() {
    _runner.StopAll();
    _interactable = false;
    ScreenTexts::ApplyDefaultFont(Page());
    Page().SetAnchoredPosition({0, 0});
    Page().SetActive(false);
}

void StoryPageUIComponent::ShowPage(const std::string& title, const std::string& subtitle) {
    _interactable = false;
    _title->SetText(title);
    _subtitle->SetText(subtitle);
    _continue->SetText(ScreenTexts::UiStringOrEmpty(0));
    _continue->SetActive(false);
    Page().SetActive(true);
}

void StoryPageUIComponent::EnableAfterDelay() {
    // Dropping an earlier wait keeps its end from turning taps on before the new delay has run.
    _runner.StopAll();
    _runner.Start(DelayedEnabling());
}

Platform::Routine StoryPageUIComponent::DelayedEnabling() {
    _interactable = false;
    _continue->SetActive(false);
    co_await Platform::Seconds{delayToEnableInteraction};
    _continue->SetActive(true);
    _interactable = true;
}

void StoryPageUIComponent::OnPageClicked() {
    if (!_interactable) return;
    // Cleared before OnTapped, so that an override may start a new delay without having its state
    // overwritten here.
    _interactable = false;
    _continue->SetActive(false);
    OnTapped();
}

}  // namespace Corvane::UI
