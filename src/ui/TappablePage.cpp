/*
 * Lets a page take one tap per enabling. EnableInteractionAfterDelay starts a routine that sets
 * interactable after the wait, and OnClicked clears it before calling OnTapped.
 */
#include "ui/TappablePage.h"

#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PushButton.h"

namespace Corvane::UI {

TappablePage::TappablePage(Platform::Node& page, Platform::FrameLoop& loop)
    : _page(&page), _runner(loop) {
    continueText = &Platform::FindRequired<Platform::Text>(page, "SafeArea/Continue");
    delayToEnableInteraction =
        Platform::ValuesOf(page).Get<float>("delayToEnableInteraction", delayToEnableInteraction);
    auto& tapArea = Platform::FindRequired<Platform::PushButton>(page, "");
    _tapListener = tapArea.onClick.AddListener([this] { OnClicked(); });
}

TappablePage::~TappablePage() {
    // The pending routine writes to members of this object, so it is stopped before they go.
    _runner.StopAll();
    if (auto* tapArea = _page.Get<Platform::PushButton>())
        tapArea->onClick.RemoveListener(_tapListener);
}

Platform::Node& TappablePage::RectTransform() const {
    Platform::Node* page = _page.Get();
    if (!page) throw Platform::NullReference("The story page has been destroyed");
    return *page;
}

bool TappablePage::IsShown() const {
    const Platform::Node* page = _page.Get();
    return page && page->ActiveSelf();
}

void TappablePage::EnableInteractionAfterDelay() {
    // Only one wait runs at a time: with a delay of 1 second, a second call after 0.6 seconds
    // moves the enabling to 1.6.
    _runner.StopAll();
    _runner.Start(DelayedEnabling());
}

void TappablePage::StopInteraction() {
    _runner.StopAll();
    interactable = false;
    continueText->SetActive(false);
}

Platform::Routine TappablePage::DelayedEnabling() {
    interactable = false;
    continueText->SetActive(false);
    co_await Platform::Seconds{delayToEnableInteraction};
    interactable = true;
    continueText->SetActive(true);
}

void TappablePage::OnClicked() {
    // Clicks during the delay are dropped, not kept for later.
    if (!interactable) return;
    interactable = false;
    continueText->SetActive(false);
    OnTapped();
}

}  // namespace Corvane::UI
