/*
 * Runs the settings panel: it copies the stored settings into the controls when shown, writes
 * slider changes straight back to DataManager, and puts a language change or a cloud transfer
 * behind a question popup. _uiState is the shared lock: such an action moves it from Available to
 * OnProcessing, the buttons, the language list and Close refuse while it is held, and
 * BecomeAvailable releases it after a cancel, a failure or a finished save. A confirmed language
 * change and a loaded game leave through RootUIComponent instead.
 */
#include "ui/SettingUIComponent.h"

#include <algorithm>
#include <cstdio>

#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Log.h"
#include "platform/storage/DeploymentSettings.h"
#include "platform/ui/Prefab.h"
#include "presentation/IndexedFormat.h"
#include "presentation/PopupMessage.h"
#include "presentation/PopupMessageUtility.h"
#include "services/ResultCode.h"
#include "state/DataManager.h"
#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {

using Data::Languages;
using Tessaly::API::UserGameData::ResultCode;
using Tessaly::API::UserGameData::ResultCodeName;
using Utility::DataManager;
using Utility::PopupMessageUtility;

// Codes of rows in the Language table. RestartCode serves twice: as the question before a language
// change and as the message after a successful cloud load.
constexpr std::int32_t OkCode = 22;
constexpr std::int32_t CancelCode = 23;
constexpr std::int32_t WaitingCode = 27;
constexpr std::int32_t SaveQuestionCode = 39;
constexpr std::int32_t SaveDoneCode = 40;
constexpr std::int32_t SaveFailedCode = 41;
constexpr std::int32_t LoadQuestionCode = 42;
constexpr std::int32_t RestartCode = 43;
// This text and the one of SaveFailedCode are format strings; the name of the result code is
// passed as their argument.
constexpr std::int32_t LoadFailedCode = 45;

// The language list, entry by entry, and the language each entry stores.
constexpr Languages EntryLanguages[SettingUIComponent::LanguageCount] = {
    Languages::ENG, Languages::KOR, Languages::CNT, Languages::JPN, Languages::FRE, Languages::RUS,
    Languages::ESP, Languages::PRT, Languages::THA, Languages::TUR, Languages::VIE, Languages::IDN};

// The entry shown for each stored language, by its number; CNS and GER have none.
constexpr std::int32_t LanguageEntries[Data::LanguageCount] = {1, 0, 3, 5,  6, 7, 0,
                                                               2, 0, 4, 11, 8, 9, 10};

// Rounds to one digit after the point: 0.66 becomes "0.7" and 1 becomes "1.0".
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Changes the node itself and the texts that exist below it at the time of the call; nodes added
// later are not reached.
void SetFontBelow(Platform::Node& node, const char* font) {
    if (auto* text = dynamic_cast<Platform::Text*>(&node)) text->SetFont(font);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) SetFontBelow(*node.Child(i), font);
}

bool Is(const SettingUIComponent::ResponseData& response, ResultCode code) {
    return response.ResultCode == static_cast<std::int32_t>(code);
}

}  // namespace

// FindParts fills the raw control pointers that WireControls uses, so it goes first. _panelHandle
// lets the destructor find out whether the panel still exists.
SettingUIComponent::SettingUIComponent(Platform::Node& panel, Platform::TweenManager& tweens)
    : PanelUIComponent(panel, tweens), _panelHandle(&panel) {
    FindParts(panel);
    WireControls();
    // Taps reach the panel once it has come fully into view.
    _shownListener = onShown.AddListener([this] { Panel().SetInputEnabled(true); });
}

// The handlers capture this component, so they have to come off controls that live on. When the
// panel is already gone, the raw control pointers are dead as well and must not be touched.
SettingUIComponent::~SettingUIComponent() {
    // The controls are the panel's nodes, which may outlive this component.
    if (!_panelHandle) return;
    _backgroundMusicVolumeSlider->onValueChanged.RemoveAllListeners();
    _effectSoundVolumeSlider->onValueChanged.RemoveAllListeners();
    _chatAppearingSpeedSlider->onValueChanged.RemoveAllListeners();
    _languageDropdown->onValueChanged.RemoveAllListeners();
    for (UIExtension::Button* button :
         {_cloudSaveButton, _cloudLoadButton, _creditButton, _gameLinkButton})
        button->onClick.RemoveAllListeners();
}

const std::array<std::string, SettingUIComponent::LanguageCount>&
SettingUIComponent::LanguageNames() {
    static const std::array<std::string, LanguageCount> names = {"English",
                                                                 "한국어",
                                                                 "中文(繁體)",
                                                                 "日本語",
                                                                 "français",
                                                                 "русский",
                                                                 "español (Latinoamérica)",
                                                                 "Português (Brazilian)",
                                                                 "ภาษาไทย",
                                                                 "Türkçe",
                                                                 "Tiếng Việt",
                                                                 "bahasa Indonesia"};
    return names;
}

// An index outside the list falls back to English. Entry 5, for example, gives RUS.
Languages SettingUIComponent::LanguageOfEntry(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(LanguageCount)) return Languages::ENG;
    return EntryLanguages[index];
}

// The inverse of LanguageOfEntry for languages that have an entry. A stored value of 3 gives entry
// 5, the Russian name; a value outside the table gives entry 0, English.
std::int32_t SettingUIComponent::EntryOfLanguage(Languages language) {
    const auto value = static_cast<std::int32_t>(language);
    if (value < 0 || value >= Data::LanguageCount) return 0;
    return LanguageEntries[value];
}

// ---- building ----

void SettingUIComponent::FindParts(Platform::Node& panel) {
    using Platform::FindRequired;
    // The paths are node names in the panel's prefab, so renaming or moving a node there means
    // changing its path here. The panel owns the controls; these pointers only refer to them.
    _backgroundMusicVolumeSlider =
        &FindRequired<Platform::Slider>(panel, "Body/Music/BackgroundMusicVolumeSlider");
    _effectSoundVolumeSlider =
        &FindRequired<Platform::Slider>(panel, "Body/Effects/EffectSoundVolumeSlider");
    _chatAppearingSpeedSlider =
        &FindRequired<Platform::Slider>(panel, "Body/ChatSpeed/ChatAppearingSpeedSlider");
    _backgroundMusicCurrentVolumeText = &FindRequired<Platform::Text>(panel, "Body/Music/Value");
    _effectSoundCurrentVolumeText = &FindRequired<Platform::Text>(panel, "Body/Effects/Value");
    _chatScrollCurrentSpeedText = &FindRequired<Platform::Text>(panel, "Body/ChatSpeed/Value");
    _languageDropdown = &FindRequired<Platform::Dropdown>(panel, "Body/Language/LanguageDropdown");
    _cloudSaveButton = &FindRequired<UIExtension::Button>(panel, "Body/CloudSaveButton");
    _cloudLoadButton = &FindRequired<UIExtension::Button>(panel, "Body/CloudLoadButton");
    _creditButton = &FindRequired<UIExtension::Button>(panel, "Body/CreditButton");
    _gameLinkButton = &FindRequired<UIExtension::Button>(panel, "Body/GameLinkButton");
    _versionInfoText = &FindRequired<Platform::Text>(panel, "Body/VersionInfo");
}

void SettingUIComponent::WireControls() {
    _backgroundMusicVolumeSlider->onValueChanged.AddListener(
        [this](float value) { ApplyBackgroundMusicVolume(value); });
    _effectSoundVolumeSlider->onValueChanged.AddListener(
        [this](float value) { ApplyEffectSoundVolume(value); });
    _chatAppearingSpeedSlider->onValueChanged.AddListener(
        [this](float value) { ApplyChatAppearingSpeed(value); });
    _languageDropdown->onValueChanged.AddListener([this](int value) { ChangeLanguage(value); });
    _cloudSaveButton->onClick.AddListener([this] { SaveGameData(); });
    _cloudLoadButton->onClick.AddListener([this] { LoadGameData(); });
    _creditButton->onClick.AddListener([this] {
        // showCredits is optional: while no function is assigned, the tap does nothing.
        if (_uiState == UIState::Available && showCredits) showCredits();
    });
    _gameLinkButton->onClick.AddListener([this] { OnClickGameLink(); });
}

// Until this is called _cloud is null, and a confirmed save or load is answered with
// INTERNAL_ERROR. A second call replaces the flow and destroys the one before it.
void SettingUIComponent::SetCloudAdapter(Utility::GameServiceSDKAdapter& adapter) {
    _cloud = std::make_unique<Utility::CloudSaveFlow>(adapter);
}

// ---- set-up, show and close ----

void SettingUIComponent::SetupComponent() {
    PanelUIComponent::SetupComponent();
    Platform::Node& panel = Panel();
    // Above the visible area, out of the way until it slides in.
    panel.SetAnchoredPosition({0, panel.Height()});
    // Stays off until the onShown listener from the constructor turns it on.
    panel.SetInputEnabled(false);
    // Every entry of the list is drawn in its own script, whatever the language in use.
    std::vector<std::string> names(LanguageNames().begin(), LanguageNames().end());
    _languageDropdown->SetOptions(std::move(names));
    // Set after the base set-up and after the options are filled, so that this is the last font
    // the list gets here.
    SetFontBelow(*_languageDropdown, LanguageListFont);
    using Platform::DeploymentSettings;
    _versionInfoText->SetText("v" + DeploymentSettings::AppVersion() + ", " +
                              DeploymentSettings::BuildVersionCode() + " Revision " +
                              DeploymentSettings::RevisionId());
}

void SettingUIComponent::Show() {
    // A second call during the slide or while the panel is open changes nothing.
    if (IsShown() || IsSliding()) return;
    PanelUIComponent::Show();
    Panel().SetInputEnabled(false);
    // Close leaves the state at OnProcessing, so each new showing has to open the lock again.
    _uiState = UIState::Available;
    _backgroundMusicVolumeSlider->SetValue(DataManager::BackgroundMusicVolume());
    _effectSoundVolumeSlider->SetValue(DataManager::EffectSoundVolume());
    const float speed = DataManager::ChatAppearingSpeed();
    // At or above the slider's limit the slider is given MAX_GAME_SPEED. If that raises a change
    // event, ApplyChatAppearingSpeed maps the value to itself and the stored speed is kept.
    _chatAppearingSpeedSlider->SetValue(speed >= MAX_CHAT_SCROLL_SPEED_FOR_UI ? MAX_GAME_SPEED
                                                                              : speed);
    // The texts beside the sliders, also when a value did not change.
    _backgroundMusicCurrentVolumeText->SetText(OneDecimal(_backgroundMusicVolumeSlider->Value()));
    _effectSoundCurrentVolumeText->SetText(OneDecimal(_effectSoundVolumeSlider->Value()));
    _chatScrollCurrentSpeedText->SetText(OneDecimal(std::min(speed, MAX_CHAT_SCROLL_SPEED_FOR_UI)));
    ChangeLanguageDropdownLabel();
}

CloseActionState SettingUIComponent::Close() {
    if (!IsShown()) return CloseActionState::AlreadyClosed;
    // A popup in progress or a running slide refuses the close, and the caller can tell this from
    // a panel that was already closed.
    if (IsSliding() || _uiState != UIState::Available) return CloseActionState::OnProcessing;
    // Taken for the slide out, so that no button or language choice starts an action on a panel
    // that is leaving; the next Show releases it.
    _uiState = UIState::OnProcessing;
    Panel().SetInputEnabled(false);
    _languageDropdown->Hide();
    return PanelUIComponent::Close();
}

// ---- sliders ----

void SettingUIComponent::ApplyBackgroundMusicVolume(float value) {
    DataManager::SetBackgroundMusicVolume(value);
    _backgroundMusicCurrentVolumeText->SetText(OneDecimal(value));
}

void SettingUIComponent::ApplyEffectSoundVolume(float value) {
    DataManager::SetEffectSoundVolume(value);
    _effectSoundCurrentVolumeText->SetText(OneDecimal(value));
}

void SettingUIComponent::ApplyChatAppearingSpeed(float value) {
    // The top of the slider stands for the full game speed, while the text stops at the slider's
    // limit. If the limit were 3 and the maximum 10, then 2.5 would be stored and shown as it is,
    // but 3 would be stored as 10 and shown as "3.0".
    const float speed = value >= MAX_CHAT_SCROLL_SPEED_FOR_UI ? MAX_GAME_SPEED : value;
    DataManager::SetChatAppearingSpeed(speed);
    _chatScrollCurrentSpeedText->SetText(OneDecimal(std::min(speed, MAX_CHAT_SCROLL_SPEED_FOR_UI)));
}

// ---- popups ----

Utility::PopupMessage* SettingUIComponent::OpenPopup() const {
    // The waiting popup comes before a question or result. A handle may still be set after its
    // popup has gone, so both the lookup and IsDestroyed are checked.
    for (const Platform::NodeHandle* handle : {&_messageOnLoading, &_popup}) {
        auto* popup = handle->Get<Utility::PopupMessage>();
        if (popup && !popup->IsDestroyed()) return popup;
    }
    return nullptr;
}

Utility::PopupMessage* SettingUIComponent::Popup(int messageType) {
    Utility::PopupMessage* popup = PopupMessageUtility::Get().CreateMessage(
        static_cast<PopupMessageUtility::MessageType>(messageType));
    // Remembers the newest question or result for OpenPopup. When no popup could be made, the
    // earlier handle stays.
    if (popup) _popup = Platform::NodeHandle(popup);
    return popup;
}

// The caller has already set _uiState to OnProcessing. Cancel releases it here; after OK that duty
// passes to confirm and whatever it starts.
void SettingUIComponent::ShowQuestion(std::int32_t textCode, std::function<void()> confirm) {
    Utility::PopupMessage* popup =
        Popup(static_cast<int>(PopupMessageUtility::MessageType::TwoButton));
    if (!popup) {
        // With no popup there is no button to release the lock, so it is released at once and the
        // action is dropped.
        BecomeAvailable();
        return;
    }
    // The buttons hold their own handle rather than _popup: confirm may open a result popup that
    // replaces _popup, and dispose must still close this question. The handle also covers a popup
    // that has gone by then.
    const Platform::NodeHandle handle(popup);
    auto dispose = [handle] {
        if (auto* open = handle.Get<Utility::PopupMessage>(); open && !open->IsDestroyed())
            open->Dispose();
    };
    popup->SetupElement(
        ScreenTexts::UiStringOrEmpty(textCode), ScreenTexts::UiStringOrEmpty(OkCode),
        [confirm, dispose] {
            // Runs before the question closes, so a waiting or result popup it opens is already
            // there when the question goes.
            confirm();
            dispose();
        },
        ScreenTexts::UiStringOrEmpty(CancelCode),
        [this, dispose] {
            BecomeAvailable();
            dispose();
        });
}

void SettingUIComponent::ShowWaiting() {
    Utility::PopupMessage* popup =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::NoButton);
    // The transfer goes on without the message; CloseWaiting copes with there being none.
    if (!popup) return;
    // Kept apart from _popup, because the question is still open at this point and each has to be
    // closed on its own. The popup has no button, so CloseWaiting has to take it down.
    _messageOnLoading = Platform::NodeHandle(popup);
    popup->SetupElement(ScreenTexts::UiStringOrEmpty(WaitingCode));
}

void SettingUIComponent::CloseWaiting() {
    if (auto* waiting = _messageOnLoading.Get<Utility::PopupMessage>();
        waiting && !waiting->IsDestroyed())
        waiting->Dispose();
    // Clearing the handle makes a repeated call harmless.
    _messageOnLoading = Platform::NodeHandle();
}

// onOk carries the rest of the flow, such as releasing the lock or applying a download, so it has
// to run even when no popup can be made.
void SettingUIComponent::ShowResult(const std::string& text, std::function<void()> onOk) {
    Utility::PopupMessage* popup =
        Popup(static_cast<int>(PopupMessageUtility::MessageType::OneButton));
    if (!popup) {
        onOk();
        return;
    }
    const Platform::NodeHandle handle(popup);
    popup->SetupElement(text, ScreenTexts::UiStringOrEmpty(OkCode), [onOk, handle] {
        // A second tap before the popup has gone must not run the action twice.
        auto* open = handle.Get<Utility::PopupMessage>();
        if (!open || open->IsDestroyed()) return;
        // Closed before onOk, the reverse of ShowQuestion: onOk may itself call ShowResult, as
        // ApplyLoadedProgress does when the files cannot be written.
        open->Dispose();
        onOk();
    });
}

// The list shows the picked entry as soon as it is tapped, so after a cancelled change the label
// has to go back to the stored language.
void SettingUIComponent::BecomeAvailable() {
    _uiState = UIState::Available;
    ChangeLanguageDropdownLabel();
}

// ---- language ----

void SettingUIComponent::ChangeLanguageDropdownLabel() {
    // Without notification, because a change event would call ChangeLanguage and open the restart
    // question.
    _languageDropdown->SetValueWithoutNotify(EntryOfLanguage(DataManager::LanguageSetting()));
}

void SettingUIComponent::ChangeLanguage(std::int32_t value) {
    // The list has already moved to the tapped entry; while another action runs, the choice is
    // refused and the label put back.
    if (_uiState != UIState::Available) {
        ChangeLanguageDropdownLabel();
        return;
    }
    _uiState = UIState::OnProcessing;
    const Languages language = LanguageOfEntry(value);
    ShowQuestion(RestartCode, [this, language] { ConfirmLanguage(language); });
}

void SettingUIComponent::ConfirmLanguage(Languages language) {
    GameUIComponent& game = GameUIComponent::Get();
    game.SetEnableEscapeInteraction(false);
    // Stored before the restart, which reads LanguageSetting for the font, the locale and the
    // language tables.
    DataManager::SetLanguageSetting(language);
    Utility::GlobalSoundComponent::Get().StopBackgroundMusic(false, false);
    // The chat goes in before the autosave, mirroring the entry, where LoadGameData comes before
    // LoadChatData.
    DataManager::SaveChatData(game.chatUIComponent->data, -1);
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    // Cleared only after the explicit save above, so that this save is the last one before the
    // screen is taken down.
    game.autoSaveEnabled = false;
    // The story is saved; it must not go on reading lines while the tables change language
    // under it (it would stop with a missing line and leave its error over the loading screen).
    game.chatUIComponent->Runner().StopAll();
    // Comes last: it starts the fade whose callback disposes the game screen, so the story must be
    // saved and stopped by then.
    RootUIComponent::Get().ResetLanguageTablesAndRestart();
}

// ---- cloud save and load ----

void SettingUIComponent::SaveGameData() {
    if (_uiState != UIState::Available) return;
    _uiState = UIState::OnProcessing;
    // The lock taken above is held through the question, the waiting popup and the result, until
    // OK on the result or Cancel on the question.
    ShowQuestion(SaveQuestionCode, [this] {
        ShowWaiting();
        auto finished = [this](const ResponseData& response) { OnSaveComplete(response); };
        // The missing flow is reported as an ordinary failed response, so the waiting popup is
        // closed and the result shown by the same code as for a real answer.
        if (!_cloud) {
            OnSaveComplete(Tessaly::API::UserGameData::MakeResponse(
                ResultCode::INTERNAL_ERROR, "the cloud save is not set up in this build"));
            return;
        }
        _cloud->StartSave(GameUIComponent::Get().chatUIComponent->data, finished);
    });
}

void SettingUIComponent::LoadGameData() {
    if (_uiState != UIState::Available) return;
    _uiState = UIState::OnProcessing;
    ShowQuestion(LoadQuestionCode, [this] {
        ShowWaiting();
        if (!_cloud) {
            OnLoadComplete(Tessaly::API::UserGameData::MakeResponse(
                ResultCode::INTERNAL_ERROR, "the cloud save is not set up in this build"));
            return;
        }
        // A successful answer does not change the running game yet; that waits for
        // ApplyLoadedProgress.
        _cloud->StartLoad([this](const ResponseData& response) { OnLoadComplete(response); });
    });
}

void SettingUIComponent::OnSaveComplete(const ResponseData& responseData) {
    // Comes before the result in both outcomes, because the waiting popup has no button and would
    // stay on top of the flow.
    CloseWaiting();
    if (!Is(responseData, ResultCode::SUCCESS))
        Platform::Log::Warning("The cloud save failed: " + ResultCodeName(responseData.ResultCode));
    const std::string text =
        Is(responseData, ResultCode::SUCCESS)
            ? ScreenTexts::UiStringOrEmpty(SaveDoneCode)
            : Utility::IndexedFormat(ScreenTexts::UiStringOrEmpty(SaveFailedCode),
                                     {ResultCodeName(responseData.ResultCode)});
    // Success and failure end alike: the panel stays open and is usable again after OK.
    ShowResult(text, [this] { BecomeAvailable(); });
}

void SettingUIComponent::OnLoadComplete(const ResponseData& responseData) {
    CloseWaiting();
    if (Is(responseData, ResultCode::SUCCESS)) {
        // The popup has only an OK button, so the download cannot be declined here. The lock stays
        // held until ApplyLoadedProgress has dealt with it.
        ShowResult(ScreenTexts::UiStringOrEmpty(RestartCode), [this] { ApplyLoadedProgress(); });
        return;
    }
    Platform::Log::Warning("The cloud load failed: " + ResultCodeName(responseData.ResultCode));
    ShowResult(Utility::IndexedFormat(ScreenTexts::UiStringOrEmpty(LoadFailedCode),
                                      {ResultCodeName(responseData.ResultCode)}),
               [this] { BecomeAvailable(); });
}

void SettingUIComponent::ApplyLoadedProgress() {
    // The files are written whole or not at all; when they cannot be written, the game goes
    // on from what it had, and the player is told instead of being sent into a restart.
    if (const auto failure = _cloud->ApplyDownload()) {
        // A returned value is the reason of the failure; an empty result means the progress was
        // applied. The reason goes to the log, while the player sees the name of INTERNAL_ERROR.
        Platform::Log::Warning("The downloaded progress was not applied: " + *failure);
        ShowResult(Utility::IndexedFormat(ScreenTexts::UiStringOrEmpty(LoadFailedCode),
                                          {ResultCodeName(ResultCode::INTERNAL_ERROR)}),
                   [this] { BecomeAvailable(); });
        return;
    }
    GameUIComponent::Get().SetEnableEscapeInteraction(false);
    // This path does not pass through BecomeAvailable; without the release, a later Close would go
    // on answering OnProcessing.
    _uiState = UIState::Available;
    // The entry loads the autosave again, which brings the applied progress into play. The
    // language is not touched, so its tables are not reloaded.
    RootUIComponent::Get().MoveToGameUI(false);
}

void SettingUIComponent::OnClickGameLink() {
    if (_uiState != UIState::Available) return;
    // Does not take the lock, so the panel stays available while the window is open.
    PopupMessageUtility::Get().ShowGameLinkWindow();
}

}  // namespace Corvane::UI
