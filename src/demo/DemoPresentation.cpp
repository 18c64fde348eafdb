/*
 * Installs the popup, toast and transition services in a scene and drives them from one button.
 * The constructor adds the button disabled and starts the table load, whose callback sets _ready
 * and enables it. Show then chains callbacks: fade out, popup, and on OK a fade back in. The
 * button stays disabled from the tap until that last fade reports back, so two runs cannot
 * overlap.
 */
#include "demo/DemoPresentation.h"

#include "platform/app/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "presentation/CommonData.h"
#include "presentation/NotificationUtility.h"
#include "presentation/PopupMessageUtility.h"
#include "presentation/PresentationServices.h"
#include "presentation/TransitionComponent.h"
#include "state/DataManager.h"
#include "tables/Languages.h"
#include "tables/Table.h"

namespace App {
namespace {

using Corvane::Utility::NotificationUtility;
using Corvane::Utility::PopupMessageUtility;
using Corvane::Utility::TransitionComponent;

// The UI strings of the checkpoint question, its buttons and the achievement toast.
constexpr std::int32_t QuestionCode = 63;
constexpr std::int32_t OkCode = 22;
constexpr std::int32_t CancelCode = 23;
constexpr int SceneFlowPreset = 0;

const std::string& UiString(std::int32_t code) {
    return ::Table::Language[code].content;
}

}  // namespace

DemoPresentation::DemoPresentation(Platform::Scene& scene, Platform::Node& screen)
    : _tables(scene.Loop()) {
    // Loaded before AddButton, which applies the layout values named "Button".
    Platform::LayoutValues::Load();
    Corvane::Utility::PresentationServices services =
        Corvane::Utility::PresentationServices::Install(scene, scene.Tweens());
    services.popups.SetupComponent();
    services.notifications.SetupComponent();

    _click.SetClip(Platform::Resources::LoadAudioClip("Sounds/ButtonClick"));
    Corvane::UIExtension::Button::clickSound.Set(*this);
    // The button has to exist before the load starts, because the completion callback uses _button
    // without a null check.
    AddButton(screen);

    const auto language = Corvane::Utility::DataManager::LanguageSetting();
    _tables.DoTableLoad(std::string(Corvane::Data::LanguageCode(language)), [this] {
        _ready = true;
        _button->text->SetText("Popup, toast and fade");
        _button->Interactable(true);
    });
}

DemoPresentation::~DemoPresentation() {
    // The click sound is shared by the Button class, so it must let go of this object before the
    // object is gone.
    Corvane::UIExtension::Button::clickSound.Release(*this);
}

void DemoPresentation::PlayButtonClick() {
    _click.Play();
}

void DemoPresentation::AddButton(Platform::Node& screen) {
    _button = screen.Add<Corvane::UIExtension::Button>("PresentationButton");
    _button->ApplyLayoutValues("Button");
    // Anchor and pivot are both the bottom-right corner, so the position below reads as 40 units
    // in from the right edge and 20 up from the bottom.
    _button->SetAnchors({1, 0}, {1, 0});
    _button->SetPivot({1, 0});
    _button->SetSizeDelta({420, 80});
    _button->SetAnchoredPosition({-40, 20});
    // The feedback colours are what the button shows; the plain colour would be overwritten.
    _button->colorOnNormal = Platform::Color::FromBytes(214, 140, 60);
    _button->colorOnPressed = Platform::Color::FromBytes(170, 105, 40);
    _button->colorOnDisabled = Platform::Color::FromBytes(110, 110, 120);
    _button->text = _button->Add<Platform::Text>("Label", "Loading tables...");
    _button->text->FillParent();
    _button->text->SetFont(Corvane::Utility::CommonData::defaultFont);
    _button->text->SetFontSize(36);
    _button->text->SetColor(Platform::Color::FromBytes(30, 24, 20));
    _button->text->SetAlignment(Platform::HorizontalAlign::Center, Platform::VerticalAlign::Middle);
    _button->onClick.AddListener([this] { Show(); });
    // Stays off until the tables are loaded, since the popup's texts come from them.
    _button->Interactable(false);
}

void DemoPresentation::Show() {
    // Show is public and can be called without the button, so the disabled state alone would not
    // keep it from reading strings that are not loaded yet.
    if (!_ready) return;
    _button->Interactable(false);
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this] {
        auto* popup =
            PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
        popup->SetupElement(
            UiString(QuestionCode), UiString(OkCode),
            [this, popup] {
                // The popup pointer is captured by value and is not used again after this call;
                // the fade back in needs only this object.
                popup->Dispose();
                TransitionComponent::Get().FadeIn(SceneFlowPreset,
                                                  [this] { _button->Interactable(true); });
            },
            UiString(CancelCode),
            [] {
                // Cancel only queues a second toast; fading back in and enabling the button belong
                // to the OK callback.
                NotificationUtility::Get().Append(
                    NotificationUtility::MessageType::AchievementUnlocked);
            });
    });
    // Appended outside the fade's callback, so the first toast does not wait for the popup to be
    // made.
    NotificationUtility::Get().Append(NotificationUtility::MessageType::AchievementUnlocked);
}

}  // namespace App
