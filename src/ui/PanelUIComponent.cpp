/*
 * Slides a panel between its resting place and one panel height above it. The node's active flag
 * and the running tween together form the state: Show needs a hidden, still panel, Close a shown,
 * still one. The back button and the game screen's back-key stack both end in Close.
 */
#include "ui/PanelUIComponent.h"

#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "presentation/Button.h"
#include "ui/GameUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

PanelUIComponent::PanelUIComponent(Platform::Node& panel, Platform::TweenManager& tweens)
    : _panel(&panel), _tweens(tweens) {
    slideSeconds = Platform::ValuesOf(panel).Get<float>("slideSeconds", slideSeconds);
    auto& back = Platform::FindRequired<UIExtension::Button>(panel, "TitleBar/BackButton");
    _backListener = back.onClick.AddListener([this] { Close(); });
}

// The panel node may be destroyed before this object, so the listener is removed only if the
// handle still resolves.
PanelUIComponent::~PanelUIComponent() {
    _slide.Kill();
    if (Platform::Node* panel = _panel.Get()) {
        if (auto* back = panel->Find<UIExtension::Button>("TitleBar/BackButton"))
            back->onClick.RemoveListener(_backListener);
    }
}

Platform::Node& PanelUIComponent::Panel() const {
    Platform::Node* panel = _panel.Get();
    if (!panel) throw Platform::NullReference("The panel has been destroyed");
    return *panel;
}

bool PanelUIComponent::IsShown() const {
    const Platform::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void PanelUIComponent::SetupComponent() {
    // A slide still running would keep moving the panel after the reset below.
    _slide.Kill();
    ScreenTexts::ApplyDefaultFont(Panel());
    ScreenTexts::ApplyUiStrings(Panel());
    Panel().SetAnchoredPosition({0, 0});
    Panel().SetActive(false);
}

void PanelUIComponent::Show() {
    if (IsShown() || IsSliding()) return;
    Platform::Node& panel = Panel();
    // A panel 1920 high starts at y = 1920 and slides down to 0; it is placed before it is
    // activated so it doesn't appear at its old position.
    panel.SetAnchoredPosition({0, panel.Height()});
    panel.SetActive(true);
    onOpened.Invoke();
    _slide = _tweens
                 .To(&panel, &Platform::Node::AnchoredPosition,
                     &Platform::Node::SetAnchoredPosition, {0, 0}, slideSeconds)
                 .SetEase(Platform::Ease::OutCubic);
    GameUIComponent::Get().AssignNavigationHistory([this] { return Close(); });
}

CloseActionState PanelUIComponent::Close() {
    if (!IsShown()) return CloseActionState::AlreadyClosed;
    if (IsSliding()) return CloseActionState::OnProcessing;
    Platform::Node& panel = Panel();
    _slide = _tweens
                 .To(&panel, &Platform::Node::AnchoredPosition,
                     &Platform::Node::SetAnchoredPosition, {0, panel.Height()}, slideSeconds)
                 .SetEase(Platform::Ease::OutCubic)
                 .OnComplete([this] {
                     // The panel stays active until the slide ends, so a second Close during it
                     // answers OnProcessing, not AlreadyClosed.
                     Panel().SetActive(false);
                     onClosed.Invoke();
                 });
    return CloseActionState::AvailableToClose;
}

}  // namespace Corvane::UI
