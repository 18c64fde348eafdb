#pragma once
// The game screen, where the player spends the game: five tabs (achievements, history, the
// chat where the story runs, characters, timeline), one visible at a time; the title bar
// above them and the row of tab buttons below, with a notice badge on the achievement and
// timeline buttons; the panels that open over the tabs and the full-screen story pages. It
// sets all of them up at every entry, slides between tabs, starts the story, unwinds the back
// key through a stack of close requests that ends in the quit confirmation, and saves the
// game when the app loses focus or quits.
//
// The screen is the root of its prefab (Layout/Prefabs/Game/GameScreen); the parts it finds:
//   "SafeArea/Tabs/<Tab>"            the five tab pages (Achievement, History, Chat,
//                                    CharacterList, Timeline); the chat view is made inside
//                                    "Chat" from its own prefab
//   "SafeArea/TitleBar/Title"        the title bar's text
//   "SafeArea/TitleBar/SettingsButton"  opens the settings panel
//   "SafeArea/TabBar/<Tab>"          the tab buttons; "Achievement/Notice", "Timeline/Notice"
//                                    are the badges
//   "SafeArea/Panels/<Panel>"        Setting, HistoryDescription, CharacterInfo, Credit,
//                                    PlayHistory: panels that slide over the tabs
//   "Pages"                          the full-screen pages, made from their own prefabs
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatScreens.h"
#include "platform/app/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Event.h"
#include "presentation/Button.h"
#include "presentation/TabUIComponent.h"
#include "ui/CloseActionState.h"
#include "ui/SubCanvasComponent.h"

namespace Platform {
class Text;
}

namespace Corvane::Utility {
class PopupMessage;
}

namespace Corvane::UI {

class ChatUIComponent;
class DeathStandInUIComponent;
class EndStandInUIComponent;
class IPrologueScreen;
class PanelUIComponent;
class PrologueStandInUIComponent;

class GameUIComponent : public SubCanvasComponent, public IGameScreen {
public:
    enum class TabUIType : std::int32_t {
        Achievement = 0,
        History = 1,
        Chat = 2,
        CharacterList = 3,
        Timeline = 4,
    };
    static constexpr int TabCount = 5;
    static constexpr double TabSlideSeconds = 0.4;

    // `canvas` is the screen's prefab root. Makes the tabs (the chat view from its prefab),
    // the panels and the pages, and takes the scene's back key, focus loss and quit.
    GameUIComponent(Platform::Scene& scene, Platform::Node& canvas);
    ~GameUIComponent() override;

    // NullReference "No object in the scene carries the GameUIComponent" when there is none.
    static GameUIComponent& Get();

    TabUIComponent* achievementUIComponent = nullptr;
    TabUIComponent* historyUIComponent = nullptr;
    ChatUIComponent* chatUIComponent = nullptr;
    TabUIComponent* characterListUIComponent = nullptr;
    TabUIComponent* timelineUIComponent = nullptr;
    PanelUIComponent* settingUIComponent = nullptr;
    PanelUIComponent* historyDescriptionUIComponent = nullptr;
    PanelUIComponent* characterInfoUIComponent = nullptr;
    IPrologueScreen* prologueUIComponent = nullptr;
    DeathStandInUIComponent* deathUIComponent = nullptr;
    EndStandInUIComponent* endUIComponent = nullptr;
    PanelUIComponent* creditUIComponent = nullptr;
    PanelUIComponent* playHistoryUIComponent = nullptr;
    // The ending credits' page (empty until the ending credits are built).
    Platform::Node* endCreditUIComponent = nullptr;
    Platform::Text* titleBarText = nullptr;
    UIExtension::Button* tabNavigationAchievementButton = nullptr;
    UIExtension::Button* tabNavigationHistoryButton = nullptr;
    UIExtension::Button* tabNavigationChatButton = nullptr;
    UIExtension::Button* tabNavigationCharacterListButton = nullptr;
    UIExtension::Button* tabNavigationTimelineButton = nullptr;
    Platform::Node* achievementNoticingImage = nullptr;
    Platform::Node* timelineNoticingImage = nullptr;
    // The visible tab, a TabUIType.
    std::int32_t currentSelectedTabUI = static_cast<std::int32_t>(TabUIType::Chat);
    // Taps on the tab buttons (and the timeline's cells) are taken.
    bool interactable = false;
    // The autosave on focus loss and quit is armed (from StartGame on).
    bool autoSaveEnabled = false;

    // At every game-screen entry: every tab and panel in its start state, the chat tab shown.
    void SetupComponent() override;
    // Arms the autosave, plays the saved music and starts the story at DataManager::Id.
    void StartGame();
    // Slides to the tab; nothing while taps are off or when it is the visible one.
    // ArgumentOutOfRange for a number outside TabUIType.
    void SwitchTabView(std::int32_t switchTargetId);
    // The visible tab appears again (true) or disappears (false) under a panel.
    void OnFocusChanged(bool focused);
    void UpdateNoticingIcon(TabUIType tabUIType, bool active);
    // A panel that opened: its close request goes on top of the back-key stack.
    void AssignNavigationHistory(CloseRequest closeCallback);
    // Every list of the tabs drops its cells (before a language restart).
    void DisposeComponents();
    void ShowQuitMessage();

    // The back key went down: the newest close request that still has a panel to close
    // closes it; with none left, the quit confirmation.
    void OnBackKey();
    // When the screen is active and the autosave armed: the story state and the chat log.
    void AutoSave();

    // IGameScreen: the switches the script turns.
    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }
    bool EnableEscapeInteraction() const override { return _enableEscapeInteraction; }
    void SetEnableEscapeInteraction(bool enable) override { _enableEscapeInteraction = enable; }
    bool AutoSaveEnabled() const override { return autoSaveEnabled; }
    void SetAutoSaveEnabled(bool enabled) override { autoSaveEnabled = enabled; }

    // ---- what tests and the autoplay read ----
    TabUIComponent& TabAt(std::int32_t tabUIType) const;
    UIExtension::Button& TabButtonAt(std::int32_t tabUIType) const;
    std::size_t NavigationStackSize() const { return _navigationStack.size(); }
    bool IsSwitchingTabs() const { return _tabUISwitchingSequence.IsRunning(); }
    // The popup that tells the player the story stopped, while it is open.
    Utility::PopupMessage* StoryErrorPopup() const;
    // The quit confirmation, while it is open.
    Utility::PopupMessage* QuitPopup() const;
    // StartGame was called: the story is about to run (before its first node).
    Platform::Event<> onGameStarted;
    // Replaces the prologue page (a test's own, or the prologue screen once it exists).
    void SetPrologueScreen(IPrologueScreen& prologue) { prologueUIComponent = &prologue; }

private:
    void FindParts(Platform::Node& canvas);
    void MakeTabs(Platform::Node& canvas);
    void MakePanels(Platform::Node& canvas);
    void MakePages(Platform::Node& canvas);
    void WireButtons();
    void SetupPanels();
    void ShowBadges();
    void ShowStoryError(std::int32_t nodeId);
    static std::string TitleOf(std::int32_t tabUIType);

    Platform::Scene& _scene;
    bool _enableEscapeInteraction = true;
    Platform::Sequence _tabUISwitchingSequence;
    std::vector<CloseRequest> _navigationStack;
    std::vector<std::unique_ptr<TabUIComponent>> _tabs;
    std::vector<std::unique_ptr<PanelUIComponent>> _panels;
    std::unique_ptr<PrologueStandInUIComponent> _prologueStandIn;
    std::unique_ptr<DeathStandInUIComponent> _death;
    std::unique_ptr<EndStandInUIComponent> _end;
    Platform::NodeHandle _quitPopup;
    Platform::NodeHandle _storyErrorPopup;
    std::vector<int> _buttonListeners;
    int _backKeyListener = 0;
    int _focusLostListener = 0;
    int _quitListener = 0;
    int _storyErrorListener = 0;

    static inline Platform::CachedComponent<GameUIComponent> _component;
};

}  // namespace Corvane::UI
