#pragma once
// The settings panel over the game screen: the music and effect volumes, the chat speed, the
// language (a change restarts the game screen in the new language), the cloud save and load
// (a load restarts the game screen from the downloaded progress), the credits, the studio's
// other games and the version line. While a question, a cloud request or the closing slide is
// under way the panel is busy: it refuses every action and the back key.
//
// The panel is its prefab's root (Layout/Prefabs/Settings/SettingPanel); the parts it finds
// are under "Body": the three slider rows "Music", "Effects", "ChatSpeed" (each a "Label", a
// "Value" and its slider), "Language/LanguageDropdown", the buttons "CloudSaveButton",
// "CloudLoadButton", "CreditButton", "GameLinkButton", and "VersionInfo".
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "services/CloudSaveFlow.h"
#include "services/IDataServerCallbackListener.h"
#include "tables/Languages.h"
#include "ui/PanelUIComponent.h"

namespace Corvane::Utility {
class PopupMessage;
}

namespace Corvane::UI {

class SettingUIComponent : public PanelUIComponent, public Utility::IDataServerCallbackListener {
public:
    enum class UIState : std::int32_t { Available = 0, OnProcessing = 1 };
    using ResponseData = Tessaly::API::UserGameData::ResponseData;

    static constexpr float MAX_CHAT_SCROLL_SPEED_FOR_UI = 5;
    static constexpr float MAX_GAME_SPEED = 10;
    static constexpr const char* LanguageListFont = "Fonts/NotoSansThai-Bold";
    static constexpr std::size_t LanguageCount = 12;

    SettingUIComponent(Platform::Node& panel, Platform::TweenManager& tweens);
    ~SettingUIComponent() override;

    // The cloud requests go through this adapter from now on; without one, both cloud
    // buttons answer with INTERNAL_ERROR.
    void SetCloudAdapter(Utility::GameServiceSDKAdapter& adapter);
    // What the credits entry opens (the credits panel).
    std::function<void()> showCredits;

    // At every game-screen entry: hidden above the screen, texts and the language list filled.
    void SetupComponent() override;
    void Show() override;
    CloseActionState Close() override;

    void ApplyBackgroundMusicVolume(float value);
    void ApplyEffectSoundVolume(float value);
    void ApplyChatAppearingSpeed(float value);
    // The player picked entry `value` of the language list.
    void ChangeLanguage(std::int32_t value);
    // The list shows the language in use, without raising its change event.
    void ChangeLanguageDropdownLabel();
    void SaveGameData();
    void LoadGameData();
    void OnSaveComplete(const ResponseData& responseData) override;
    void OnLoadComplete(const ResponseData& responseData) override;
    void OnClickGameLink();

    // The language stored for a list entry (ENG for an index outside the list), and the entry
    // shown for a stored language ("English" for one without an entry).
    static Data::Languages LanguageOfEntry(std::int32_t index);
    static std::int32_t EntryOfLanguage(Data::Languages language);
    static const std::array<std::string, LanguageCount>& LanguageNames();

    // ---- what tests read ----
    UIState State() const { return _uiState; }
    Platform::Slider& BackgroundMusicVolumeSlider() const { return *_backgroundMusicVolumeSlider; }
    Platform::Slider& EffectSoundVolumeSlider() const { return *_effectSoundVolumeSlider; }
    Platform::Slider& ChatAppearingSpeedSlider() const { return *_chatAppearingSpeedSlider; }
    Platform::Dropdown& LanguageDropdown() const { return *_languageDropdown; }
    Platform::Text& ChatScrollCurrentSpeedText() const { return *_chatScrollCurrentSpeedText; }
    Platform::Text& VersionInfoText() const { return *_versionInfoText; }
    // The popup the panel has open (a question, the waiting popup or a result), or none.
    Utility::PopupMessage* OpenPopup() const;

private:
    void FindParts(Platform::Node& panel);
    void WireControls();
    Utility::PopupMessage* Popup(int messageType);
    void ShowQuestion(std::int32_t textCode, std::function<void()> confirm);
    void ShowWaiting();
    void ShowResult(const std::string& text, std::function<void()> onOk);
    void CloseWaiting();
    void ConfirmLanguage(Data::Languages language);
    void ApplyLoadedProgress();
    void BecomeAvailable();

    Platform::Slider* _backgroundMusicVolumeSlider = nullptr;
    Platform::Slider* _effectSoundVolumeSlider = nullptr;
    Platform::Slider* _chatAppearingSpeedSlider = nullptr;
    Platform::Text* _backgroundMusicCurrentVolumeText = nullptr;
    Platform::Text* _effectSoundCurrentVolumeText = nullptr;
    Platform::Text* _chatScrollCurrentSpeedText = nullptr;
    Platform::Dropdown* _languageDropdown = nullptr;
    UIExtension::Button* _cloudSaveButton = nullptr;
    UIExtension::Button* _cloudLoadButton = nullptr;
    UIExtension::Button* _creditButton = nullptr;
    UIExtension::Button* _gameLinkButton = nullptr;
    Platform::Text* _versionInfoText = nullptr;
    Platform::NodeHandle _panelHandle;
    Platform::NodeHandle _popup;
    Platform::NodeHandle _messageOnLoading;
    UIState _uiState = UIState::Available;
    std::unique_ptr<Utility::CloudSaveFlow> _cloud;
    int _shownListener = 0;
};

}  // namespace Corvane::UI
