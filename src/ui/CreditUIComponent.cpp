/*
 * Builds the credits page once inside the given panel, then refills and slides it at each opening.
 * Show and Close share one sequence, and its running state locks out both until the slide ends.
 * The page's back button and the game screen's back-key history both lead to Close, whose answer
 * tells the history what happened.
 */
#include "ui/CreditUIComponent.h"

#include "platform/core/Errors.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Prefab.h"
#include "ui/CreditStringGenerator.h"
#include "ui/GameUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/StoryPageText.h"

namespace Corvane::UI {

CreditUIComponent::CreditUIComponent(Platform::Node& panel, Platform::TweenManager& tweens)
    : _panel(&panel), _tweens(tweens) {
    panel.DestroyChildren();
    Platform::Node& page = Platform::Prefab::Load(PagePrefab)->Instantiate(panel);
    titleText = &Platform::FindRequired<Platform::Text>(page, "TitleBar/Title");
    backButton = &Platform::FindRequired<UIExtension::Button>(page, "TitleBar/BackButton");
    _scroll = &Platform::FindRequired<Platform::ScrollView>(page, "Scroll");
    contentText = &Platform::FindRequired<Platform::Text>(page, "Scroll/Content/Content");
    const Platform::NodeValues& values = Platform::ValuesOf(page);
    contentPadding = values.Get<float>("contentPadding", contentPadding);
    slideSeconds = values.Get<float>("slideSeconds", slideSeconds);
    _backListener = backButton->onClick.AddListener([this] { Close(); });
}

CreditUIComponent::~CreditUIComponent() {
    // The closing slide's completion callback captures this object, so the sequence must not
    // outlive it.
    _animationSequence.Kill();
    // The button lives inside the panel; once the panel is destroyed, backButton no longer points
    // to a live object and must not be touched.
    if (_panel.Get()) backButton->onClick.RemoveListener(_backListener);
}

CreditUIComponent& CreditUIComponent::Get() {
    return _component.Get("No object in the scene carries the CreditUIComponent");
}

Platform::Node& CreditUIComponent::RectTransform() const {
    Platform::Node* panel = _panel.Get();
    if (!panel) throw Platform::NullReference("The credits panel has been destroyed");
    return *panel;
}

bool CreditUIComponent::IsShown() const {
    const Platform::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

void CreditUIComponent::Initialize() {
    // A slide still running would go on moving the panel after the reset below.
    _animationSequence.Kill();
    ScreenTexts::ApplyDefaultFont(RectTransform());
    RectTransform().SetAnchoredPosition({0, 0});
    RectTransform().SetActive(false);
}

void CreditUIComponent::Show() {
    if (IsShown() || IsSliding()) return;
    Platform::Node& panel = RectTransform();
    // Placed one panel height up before it is activated, so it does not appear at its resting
    // place first.
    panel.SetAnchoredPosition({0, panel.Height()});
    panel.SetActive(true);
    titleText->SetText(StoryPageText::UiString("credits panel", TitleCode, "the title"));
    contentText->SetText(Utility::CreditStringGenerator::GetCreditString());
    // Measured after the text is set, since the height depends on it. A preferred height of 1000
    // with a padding of 200 gives 1200; if the text sits at y = -50, the scroll content below
    // becomes 1250 high, covering the offset as well.
    const float height = contentText->PreferredHeightAt(contentText->Width()) + contentPadding;
    contentText->SetHeight(height);
    _scroll->Content()->SetHeight(height - contentText->AnchoredPosition().y);
    // Back to the top, as the scroll view keeps its position from the previous opening.
    _scroll->SetVerticalNormalizedPosition(1.0f);
    _animationSequence = _tweens.MakeSequence();
    _animationSequence.Append(_tweens
                                  .To(&panel, &Platform::Node::AnchoredPosition,
                                      &Platform::Node::SetAnchoredPosition, {0, 0}, slideSeconds)
                                  .SetEase(Platform::Ease::OutCubic));
    // Registered while the slide down is still running; a back key in that time gets OnProcessing
    // and the panel stays open.
    GameUIComponent::Get().AssignNavigationHistory([this] { return Close(); });
}

CloseActionState CreditUIComponent::Close() {
    if (!IsShown()) return CloseActionState::AlreadyClosed;
    // The panel stays active during both slides, so IsShown alone cannot tell an open panel from a
    // moving one.
    if (IsSliding()) return CloseActionState::OnProcessing;
    Platform::Node& panel = RectTransform();
    _animationSequence = _tweens.MakeSequence();
    // The panel is deactivated only on completion; hiding it earlier would cut the slide off and
    // make a second Close answer AlreadyClosed too soon.
    _animationSequence
        .Append(_tweens.To(&panel, &Platform::Node::AnchoredPosition,
                           &Platform::Node::SetAnchoredPosition, {0, panel.Height()}, slideSeconds))
        .OnComplete([this] { RectTransform().SetActive(false); });
    return CloseActionState::AvailableToClose;
}

}  // namespace Corvane::UI
