/*
 * Drives the panel that shows one history entry in full. The constructor builds the panel and
 * wires the two switch buttons; Initialize then sets fonts and the back button and hides the
 * panel, and must run before Show. Show fills in the record, resets the veil and description to
 * hidden, slides the panel in and registers Close with the host for back navigation. SwitchContent
 * animates veil and description together, and whether the veil is active decides the direction.
 */
#include "collections/history/HistoryDescriptionUIComponent.h"

#include <string>

#include "collections/CollectionTexts.h"
#include "collections/ICollectionHost.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Prefab.h"
#include "tables/Table.h"

namespace Corvane::UIExtension {

namespace {

using UI::CloseActionState;
using UI::CollectionTexts;

constexpr const char* PanelPrefab = "Layout/Prefabs/History/HistoryDescriptionPanel";
// The panel starts this far beyond the right edge, so that its shadow is out of sight too.
constexpr float SlideInOffset = 100;

}  // namespace

HistoryDescriptionUIComponent::HistoryDescriptionUIComponent(Platform::Node& panel,
                                                             Platform::Scene& scene)
    : _scene(scene), _slide(panel, scene.Tweens()) {
    panel.DestroyChildren();
    Platform::Node& root = Platform::Prefab::Load(PanelPrefab)->Instantiate(panel);
    _root = Platform::NodeHandle(&root);
    titleText = &Platform::FindRequired<Platform::Text>(root, "TitleBar/Title");
    backButton = &Platform::FindRequired<Button>(root, "TitleBar/BackButton");
    image = &Platform::FindRequired<Platform::Image>(root, "Picture/Image");
    popoverImage = &Platform::FindRequired<Platform::RawImage>(root, "Picture/Veil");
    descriptionText = &Platform::FindRequired<Platform::Text>(root, "Picture/Description");
    // Both buttons do the same thing. Each is stored with its listener number so that the
    // destructor can take off exactly these listeners, which capture this.
    for (const char* path : {"Picture", "SwitchButton"}) {
        auto& button = Platform::FindRequired<Button>(root, path);
        _switchListeners.emplace_back(&button,
                                      button.onClick.AddListener([this] { SwitchContent(); }));
    }
}

HistoryDescriptionUIComponent::~HistoryDescriptionUIComponent() {
    // The sequence's callbacks hold a plain pointer to the veil, so it must not run on after this
    // object. The buttons are touched only while the panel's root still exists, as they belong to
    // it.
    _contentSwitchingSequence.Kill();
    if (_root) {
        for (auto& [button, listener] : _switchListeners) button->onClick.RemoveListener(listener);
    }
}

HistoryDescriptionUIComponent& HistoryDescriptionUIComponent::Get() {
    return _component.Get("No object in the scene carries the HistoryDescriptionUIComponent");
}

void HistoryDescriptionUIComponent::Initialize() {
    _contentSwitchingSequence.Kill();
    CollectionTexts::ApplyToTree(*_root.Get());
    // Clearing first keeps a repeated Initialize from stacking listeners, which would call Close
    // several times for one tap.
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this] { Close(); });
    _slide.Hide();
}

void HistoryDescriptionUIComponent::Show(int index) {
    // A second tap on a row while the panel is open or moving is ignored, so the entry does not
    // change under the player.
    if (_slide.IsShown() || _slide.IsRunning()) return;
    const History& record = ::Table::History[index];
    _index = index;
    titleText->SetText(CollectionTexts::UiString(index));
    // The history atlases stay loaded once used (the rows keep them too).
    auto atlas =
        Platform::Resources::LoadAtlas("Images/History" + std::to_string(record.spriteGroup));
    image->SetSprite(atlas ? atlas->Sprite(record.imageCode) : nullptr);
    image->SetPreserveAspect(true);
    descriptionText->SetText(CollectionTexts::UiString(record.informationCode));
    // A switch left over from the last visit is stopped before the reset below; still running, it
    // would overwrite the veil's colour and the description's scale.
    _contentSwitchingSequence.Kill();
    // The inactive veil also tells SwitchContent that the description is hidden, so the first tap
    // shows it.
    popoverImage->SetActive(false);
    // The veil fades in from clear again, wherever the last switch left it.
    popoverImage->SetColor({0, 0, 0, 0});
    descriptionText->SetLocalScale(0);
    // The distance is the panel's width plus the margin: a panel 1000 wide starts 1100 away.
    _slide.In(_slide.Width() + SlideInOffset, SlideSeconds, Platform::Ease::OutCubic);
    // The host gets Close itself, so back navigation receives the same three answers as any other
    // caller.
    UI::ICollectionHost::Get().AssignNavigationHistory([this] { return Close(); });
}

CloseActionState HistoryDescriptionUIComponent::Close() {
    // The order matters: a hidden panel answers AlreadyClosed before the slide is looked at, and a
    // moving one is left to finish, so no second slide starts on top of it.
    if (!_slide.IsShown()) return CloseActionState::AlreadyClosed;
    if (_slide.IsRunning()) return CloseActionState::OnProcessing;
    _slide.Out(SlideSeconds, Platform::Ease::OutCubic, nullptr);
    return CloseActionState::AvailableToClose;
}

void HistoryDescriptionUIComponent::SwitchContent() {
    // Turned round from where it is, not from where it was going.
    _contentSwitchingSequence.Kill();
    Platform::TweenManager& tweens = _scene.Tweens();
    Platform::RawImage* veil = popoverImage;
    Platform::Text* description = descriptionText;
    // Only the target is given, so the fade starts from the veil's present alpha. If opening is
    // interrupted at 0.5, the veil goes from 0.5 back to 0 without a jump.
    auto fade = [&tweens, veil](float alpha) {
        return tweens.To(veil, &Platform::RawImage::Color, &Platform::RawImage::SetColor,
                         Platform::Color{0, 0, 0, alpha}, SwitchSeconds);
    };
    // SetLocalScale is overloaded (Show passes it a single number), so the cast picks the version
    // that takes a Vec2.
    auto scale = [&tweens, description](float to) {
        return tweens.To(
            description, &Platform::Node::LocalScale,
            static_cast<void (Platform::Node::*)(Platform::Vec2)>(&Platform::Node::SetLocalScale),
            Platform::Vec2{to, to}, SwitchSeconds);
    };
    _contentSwitchingSequence = tweens.MakeSequence();
    _contentSwitchingSequence.SetEase(Platform::Ease::OutCubic);
    if (veil->ActiveSelf()) {
        // The veil is deactivated only when the sequence completes; doing it at once would cut off
        // the fade.
        _contentSwitchingSequence.OnComplete([veil] { veil->SetActive(false); });
        _contentSwitchingSequence.Append(fade(0)).Join(scale(0));
        return;
    }
    // Shown at once, so that a second switch in the same moment finds it shown and turns it
    // round.
    veil->SetActive(true);
    _contentSwitchingSequence.OnStart([veil] { veil->SetActive(true); });
    // Join runs the scale alongside the fade, so the whole switch takes 0.3 seconds, not 0.6.
    _contentSwitchingSequence.Append(fade(VeilAlpha)).Join(scale(1));
}

}  // namespace Corvane::UIExtension
