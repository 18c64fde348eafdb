/*
 * Assembles the game screen inside its canvas and runs it: five tab pages, the panels that open
 * over them, and the prologue, death and end pages. The constructor builds everything once and
 * leaves the canvas inactive; SetupComponent then resets the screen for an entry, and StartGame
 * resumes the music and starts the story. currentSelectedTabUI is shared by the tab slide, the tab
 * buttons and the pausing under the settings. Back presses go through a stack of close requests
 * before the quit question appears. Losing focus and quitting both lead to AutoSave, which
 * autoSaveEnabled can hold back.
 */
#include "ui/GameUIComponent.h"

#include <exception>

#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "presentation/CommonData.h"
#include "presentation/IndexedFormat.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "ui/DeathStandInUIComponent.h"
#include "ui/EmptyTabUIComponent.h"
#include "ui/EndStandInUIComponent.h"
#include "ui/PanelUIComponent.h"
#include "ui/PrologueStandInUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {

using Utility::DataManager;
using Utility::PopupMessageUtility;

// Prefabs of their own, put into the canvas by MakeTabs and MakePages. The other tab pages and the
// panels are expected to be in the canvas already.
constexpr const char* ChatViewPrefab = "Layout/Prefabs/Chat/ChatView";
constexpr const char* ProloguePrefab = "Layout/Prefabs/Prologue/PrologueScreen";
constexpr const char* DeathPrefab = "Layout/Prefabs/Death/DeathScreen";
constexpr const char* EndPrefab = "Layout/Prefabs/End/EndScreen";
constexpr const char* EndCreditPrefab = "Layout/Prefabs/End/EndCreditScreen";

// The tab pages and buttons by TabUIType, in that order.
constexpr const char* TabNames[GameUIComponent::TabCount] = {"Achievement", "History", "Chat",
                                                             "CharacterList", "Timeline"};

// The title bar's line per tab: UI strings 2, 3, 4 and 5; the chat tab has none.
constexpr std::int32_t TitleCodes[GameUIComponent::TabCount] = {2, 3, 0, 4, 5};

// The quit confirmation and the story-error popup.
constexpr std::int32_t QuitMessageCode = 65;
// Codes of UI strings, looked up when a popup is opened.
constexpr std::int32_t QuitYesCode = 24;
constexpr std::int32_t QuitNoCode = 25;
constexpr std::int32_t StoryErrorCode = 80;
constexpr std::int32_t OkCode = 22;

// Guards the unchecked array accesses by tab number. `argument` names the offending value in the
// message, as in "switchTargetId: 7 is not a tab (0 to 4)".
void CheckTab(std::int32_t tabUIType, const char* argument) {
    if (tabUIType < 0 || tabUIType >= GameUIComponent::TabCount) {
        throw Platform::ArgumentOutOfRange(std::string(argument) + ": " +
                                           std::to_string(tabUIType) + " is not a tab (0 to 4)");
    }
}

// Takes the reader as a function, so that the call itself happens inside the try. A flag that
// cannot be read leaves its badge hidden instead of breaking off the set-up of the screen.
bool FlagOrFalse(bool (*read)()) {
    try {
        return read();
    } catch (const std::exception&) {
        return false;
    }
}

// Null for a popup that is gone and also for one already destroyed but still reachable through the
// handle, so callers can take any result as an open popup.
Utility::PopupMessage* OpenPopup(const Platform::NodeHandle& handle) {
    auto* popup = handle.Get<Utility::PopupMessage>();
    return popup && !popup->IsDestroyed() ? popup : nullptr;
}

}  // namespace

// The order matters: WireButtons needs the tab buttons found by FindParts, and the story-error
// listener below needs the chat component made by MakeTabs.
GameUIComponent::GameUIComponent(Platform::Scene& scene, Platform::Node& canvas)
    : SubCanvasComponent(canvas), _scene(scene) {
    FindParts(canvas);
    MakeTabs(canvas);
    MakePanels(canvas);
    MakePages(canvas);
    WireButtons();
    // The screen lives on while its canvas is inactive, so a back press made then must not reach
    // its stack or raise the quit question.
    _backKeyListener = scene.onBackKey.AddListener([this] {
        if (IsActive()) OnBackKey();
    });
    _focusLostListener = scene.onFocusLost.AddListener([this] { AutoSave(); });
    _quitListener = scene.onQuit.AddListener([this] { AutoSave(); });
    _storyErrorListener = chatUIComponent->onStoryError.AddListener(
        [this](std::int32_t nodeId, const std::string&) { ShowStoryError(nodeId); });
    // Inactive until the first entry sets it up.
    canvas.SetActive(false);
}

// The slide is killed first because its callbacks refer to the tabs. The listeners capture `this`
// and are removed while the members still exist; the chat component, owned by _tabs, is destroyed
// only after this body.
GameUIComponent::~GameUIComponent() {
    _tabUISwitchingSequence.Kill();
    _scene.onBackKey.RemoveListener(_backKeyListener);
    _scene.onFocusLost.RemoveListener(_focusLostListener);
    _scene.onQuit.RemoveListener(_quitListener);
    if (chatUIComponent) chatUIComponent->onStoryError.RemoveListener(_storyErrorListener);
}

GameUIComponent& GameUIComponent::Get() {
    return _component.Get("No object in the scene carries the GameUIComponent");
}

// ---- building ----

void GameUIComponent::FindParts(Platform::Node& canvas) {
    titleBarText = &Platform::FindRequired<Platform::Text>(canvas, "SafeArea/TitleBar/Title");
    UIExtension::Button** buttons[TabCount] = {
        &tabNavigationAchievementButton, &tabNavigationHistoryButton, &tabNavigationChatButton,
        &tabNavigationCharacterListButton, &tabNavigationTimelineButton};
    // The array above follows TabNames, so index i means the same tab in both; a change to one
    // order needs the same change in the other, in TabButtonAt and in TabUIType.
    for (int i = 0; i < TabCount; ++i) {
        *buttons[i] = &Platform::FindRequired<UIExtension::Button>(
            canvas, std::string("SafeArea/TabBar/") + TabNames[i]);
    }
    // Achievement and timeline are the two tabs with a badge; UpdateNoticingIcon ignores the
    // others.
    achievementNoticingImage =
        &Platform::FindRequired<Platform::Node>(canvas, "SafeArea/TabBar/Achievement/Notice");
    timelineNoticingImage =
        &Platform::FindRequired<Platform::Node>(canvas, "SafeArea/TabBar/Timeline/Notice");
}

// Fills _tabs in TabUIType order, which TabAt relies on when it indexes the vector. _tabs owns the
// components; the named members only point at them.
void GameUIComponent::MakeTabs(Platform::Node& canvas) {
    TabUIComponent** slots[TabCount] = {&achievementUIComponent, &historyUIComponent, nullptr,
                                        &characterListUIComponent, &timelineUIComponent};
    for (int i = 0; i < TabCount; ++i) {
        auto& page = Platform::FindRequired<Platform::Node>(
            canvas, std::string("SafeArea/Tabs/") + TabNames[i]);
        // The chat has a null slot in the array above because its component has a type and a
        // member of its own. The branch must therefore leave the loop step before the slot is
        // written.
        if (i == static_cast<int>(TabUIType::Chat)) {
            Platform::Node& view = Platform::Prefab::Load(ChatViewPrefab)->Instantiate(page);
            auto chat = std::make_unique<ChatUIComponent>(view, _scene.Loop());
            chatUIComponent = chat.get();
            _scene.Register(*chat);
            _tabs.push_back(std::move(chat));
            continue;
        }
        auto tab = std::make_unique<EmptyTabUIComponent>(page);
        *slots[i] = tab.get();
        _tabs.push_back(std::move(tab));
    }
}

// Pairs each panel's node name with the member that will point at it. The components themselves
// are owned by _panels.
void GameUIComponent::MakePanels(Platform::Node& canvas) {
    const std::pair<const char*, PanelUIComponent**> panels[] = {
        {"Setting", &settingUIComponent},
        {"HistoryDescription", &historyDescriptionUIComponent},
        {"CharacterInfo", &characterInfoUIComponent},
        {"Credit", &creditUIComponent},
        {"PlayHistory", &playHistoryUIComponent},
    };
    for (const auto& [name, slot] : panels) {
        auto& node =
            Platform::FindRequired<Platform::Node>(canvas, std::string("SafeArea/Panels/") + name);
        auto panel = std::make_unique<PanelUIComponent>(node, _scene.Tweens());
        *slot = panel.get();
        _panels.push_back(std::move(panel));
    }
    // The settings cover the visible tab: it pauses under them and goes on when they close.
    settingUIComponent->onOpened.AddListener([this] { OnFocusChanged(false); });
    settingUIComponent->onClosed.AddListener([this] { OnFocusChanged(true); });
}

// The pages hang under "Pages", beside the safe area and not inside it as the tabs and panels do.
void GameUIComponent::MakePages(Platform::Node& canvas) {
    auto& pages = Platform::FindRequired<Platform::Node>(canvas, "Pages");
    _prologueStandIn = std::make_unique<PrologueStandInUIComponent>(
        Platform::Prefab::Load(ProloguePrefab)->Instantiate(pages), _scene.Loop());
    prologueUIComponent = _prologueStandIn.get();
    _death = std::make_unique<DeathStandInUIComponent>(
        Platform::Prefab::Load(DeathPrefab)->Instantiate(pages), _scene.Loop());
    deathUIComponent = _death.get();
    _scene.Register(*_death);
    _end = std::make_unique<EndStandInUIComponent>(
        Platform::Prefab::Load(EndPrefab)->Instantiate(pages), _scene.Loop());
    endUIComponent = _end.get();
    _scene.Register(*_end);
    // A bare node without a component, so SetupPanels gives it its font and hides it directly.
    endCreditUIComponent = &Platform::Prefab::Load(EndCreditPrefab)->Instantiate(pages);
}

void GameUIComponent::WireButtons() {
    // `i` is captured by value: each button keeps its own tab number after the loop has ended.
    for (int i = 0; i < TabCount; ++i)
        _buttonListeners.push_back(
            TabButtonAt(i).onClick.AddListener([this, i] { SwitchTabView(i); }));
    auto& settings = Platform::FindRequired<UIExtension::Button>(
        RectTransform(), "SafeArea/TitleBar/SettingsButton");
    // Heeds the same flag as SwitchTabView, so neither the tabs nor the settings respond while
    // `interactable` is off.
    settings.onClick.AddListener([this] {
        if (interactable) settingUIComponent->Show();
    });
}

// ---- set-up and start ----

void GameUIComponent::SetupComponent() {
    // A story still running from the last entry must not go on into this one.
    chatUIComponent->Runner().StopAll();
    // A slide left from the last entry would go on moving the pages after they have been set up
    // again.
    _tabUISwitchingSequence.Kill();
    RectTransform().SetActive(true);
    interactable = true;
    for (std::int32_t i = 0; i < TabCount; ++i) TabAt(i).SetupComponent();
    SetupPanels();
    // The screen's own texts; the tabs and panels set theirs themselves.
    for (const char* part : {"SafeArea/TitleBar", "SafeArea/TabBar"}) {
        Platform::Node& node = Platform::FindRequired<Platform::Node>(RectTransform(), part);
        ScreenTexts::ApplyDefaultFont(node);
        ScreenTexts::ApplyUiStrings(node);
    }
    // Comes after the loop, because ApplyUiStrings covers the title bar too. An entry begins on
    // the chat tab, which has no title.
    titleBarText->SetText("");
    titleBarText->SetFont(Utility::CommonData::defaultFont);
    // Set before the buttons, which depend on it: with the chat selected (2), buttons 0, 1, 3 and
    // 4 can be pressed and the chat's own cannot.
    currentSelectedTabUI = static_cast<std::int32_t>(TabUIType::Chat);
    for (std::int32_t i = 0; i < TabCount; ++i)
        TabButtonAt(i).Interactable(i != currentSelectedTabUI);
    ShowBadges();
    // Until this is set, OnBackKey ignores the key.
    _enableEscapeInteraction = true;
}

void GameUIComponent::SetupPanels() {
    settingUIComponent->SetupComponent();
    historyDescriptionUIComponent->SetupComponent();
    characterInfoUIComponent->SetupComponent();
    prologueUIComponent->SetupComponent();
    deathUIComponent->Initialize();
    endUIComponent->Initialize();
    creditUIComponent->SetupComponent();
    playHistoryUIComponent->SetupComponent();
    ScreenTexts::ApplyDefaultFont(*endCreditUIComponent);
    endCreditUIComponent->SetActive(false);
}

// Takes the badges from the saved flags at each entry; changes during the game arrive through
// UpdateNoticingIcon.
void GameUIComponent::ShowBadges() {
    achievementNoticingImage->SetActive(FlagOrFalse(&DataManager::AchievementUpdated));
    timelineNoticingImage->SetActive(FlagOrFalse(&DataManager::RouteUpdated));
}

// Expects SetupComponent to have run. Autosaving is switched on again here because a jump from the
// test console switches it off. The listeners of onGameStarted and the music come before the first
// step of the story.
void GameUIComponent::StartGame() {
    autoSaveEnabled = true;
    onGameStarted.Invoke();
    const std::string music = DataManager::GetBackgroundMusicHistory();
    if (!music.empty())
        Utility::GlobalSoundComponent::Get().PlayBackgroundMusic(music, true, true, false);
    chatUIComponent->Runner().Start(chatUIComponent->ProcessChatData(false));
}

// ---- tabs ----

TabUIComponent& GameUIComponent::TabAt(std::int32_t tabUIType) const {
    CheckTab(tabUIType, "tabUIType");
    return *_tabs[static_cast<std::size_t>(tabUIType)];
}

UIExtension::Button& GameUIComponent::TabButtonAt(std::int32_t tabUIType) const {
    CheckTab(tabUIType, "tabUIType");
    // Same order as TabNames and TabUIType, since the tab number is the index.
    UIExtension::Button* const buttons[TabCount] = {
        tabNavigationAchievementButton, tabNavigationHistoryButton, tabNavigationChatButton,
        tabNavigationCharacterListButton, tabNavigationTimelineButton};
    return *buttons[tabUIType];
}

// Does not check its index; SwitchTabView has done so before. Tab 1 gives UI string 3, while the
// chat's code 0 stands for no title and gives an empty text.
std::string GameUIComponent::TitleOf(std::int32_t tabUIType) {
    const std::int32_t code = TitleCodes[tabUIType];
    return code == 0 ? std::string() : ScreenTexts::UiStringOrEmpty(code);
}

// A press on the tab already shown is ignored, so a page is never slid against itself. Both
// numbers are checked before any button or title changes.
void GameUIComponent::SwitchTabView(std::int32_t switchTargetId) {
    if (!interactable || switchTargetId == currentSelectedTabUI) return;
    CheckTab(switchTargetId, "switchTargetId");
    CheckTab(currentSelectedTabUI, "currentSelectedTabUI");
    // A tab further right in the bar pushes the old page out to the left (-1), one further left
    // pushes it out to the right (1).
    const float direction = currentSelectedTabUI < switchTargetId ? -1.0f : 1.0f;
    TabUIComponent& current = TabAt(currentSelectedTabUI);
    TabUIComponent& target = TabAt(switchTargetId);
    TabButtonAt(currentSelectedTabUI).Interactable(true);
    TabButtonAt(switchTargetId).Interactable(false);
    titleBarText->SetText(TitleOf(switchTargetId));

    // The slide still running lands on its end state first; the new one starts from there.
    if (_tabUISwitchingSequence.IsRunning()) _tabUISwitchingSequence.Complete();
    Platform::Node& from = current.RectTransform();
    Platform::Node& to = target.RectTransform();
    // From chat (2) to timeline (4) with pages 1000 wide, fromX is -1000: the old page runs from 0
    // to -1000 while the new one comes from 1000 to 0.
    const float fromX = from.Width() * direction;
    Platform::TweenManager& tweens = _scene.Tweens();
    // Moves the page sideways only; the y it has now is also its target.
    auto slide = [&tweens](Platform::Node& node, float x) {
        return tweens.To(&node, &Platform::Node::AnchoredPosition,
                         &Platform::Node::SetAnchoredPosition, {x, node.AnchoredPosition().y},
                         TabSlideSeconds);
    };
    _tabUISwitchingSequence = tweens.MakeSequence();
    _tabUISwitchingSequence
        .OnStart([&from, &to, &target, direction] {
            from.SetAnchoredX(0);
            // The target appears before it is placed, and its width is read after that, when the
            // slide starts, not when the sequence is built.
            target.OnComponentAppears();
            to.SetAnchoredX(-(to.Width() * direction));
        })
        .SetEase(Platform::Ease::OutCubic)
        .OnComplete([&from, &to, &current, fromX] {
            // Puts both pages exactly on their end positions. The old tab is told that it
            // disappears only now, since it stays in view during the slide.
            from.SetAnchoredX(fromX);
            to.SetAnchoredX(0);
            current.OnComponentDisappears();
        });
    // Join runs the second slide alongside the first, so the two pages move as one strip.
    _tabUISwitchingSequence.Append(slide(from, fromX)).Join(slide(to, 0));
    // Changed at once and not at the end of the slide: a press during the slide is compared with,
    // and starts from, the tab now coming in.
    currentSelectedTabUI = switchTargetId;
}

// Pauses or resumes a tab by the same calls that hide and show it in a switch. During a slide this
// is the incoming tab, as currentSelectedTabUI has already moved on.
void GameUIComponent::OnFocusChanged(bool focused) {
    TabUIComponent& tab = TabAt(currentSelectedTabUI);
    if (focused)
        tab.OnComponentAppears();
    else
        tab.OnComponentDisappears();
}

void GameUIComponent::UpdateNoticingIcon(TabUIType tabUIType, bool active) {
    if (tabUIType == TabUIType::Timeline)
        timelineNoticingImage->SetActive(active);
    else if (tabUIType == TabUIType::Achievement)
        achievementNoticingImage->SetActive(active);
}

// ---- the back key ----

void GameUIComponent::AssignNavigationHistory(CloseRequest closeCallback) {
    // The newest request lies on top and is asked first. Closing a window by other means does not
    // remove its request, so the request must then answer AlreadyClosed.
    _navigationStack.push_back(std::move(closeCallback));
}

void GameUIComponent::OnBackKey() {
    if (!_enableEscapeInteraction) return;
    while (!_navigationStack.empty()) {
        // A copy: the request may push or pop while it runs.
        CloseRequest request = _navigationStack.back();
        // One press closes one thing. A request that has just closed its window stays on the
        // stack; at the next press it answers AlreadyClosed and is popped, and the one below is
        // asked.
        if (request() != CloseActionState::AlreadyClosed) return;
        _navigationStack.pop_back();
    }
    // Reached only with an empty stack. The quit popup puts its own request there, so a second
    // press closes the question instead of opening another.
    ShowQuitMessage();
}

Utility::PopupMessage* GameUIComponent::QuitPopup() const {
    return OpenPopup(_quitPopup);
}

Utility::PopupMessage* GameUIComponent::StoryErrorPopup() const {
    return OpenPopup(_storyErrorPopup);
}

void GameUIComponent::ShowQuitMessage() {
    Utility::PopupMessage* popup =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
    if (!popup) return;
    // Kept as a handle, since the popup can be gone by the time a button or the back key asks for
    // it.
    _quitPopup = Platform::NodeHandle(popup);
    // Shared by the "no" button and the back key. If one has closed the popup, the other finds
    // none and answers AlreadyClosed.
    auto close = [this] {
        Utility::PopupMessage* open = QuitPopup();
        if (!open) return CloseActionState::AlreadyClosed;
        open->Dispose();
        return CloseActionState::AvailableToClose;
    };
    popup->SetupElement(
        ScreenTexts::UiStringOrEmpty(QuitMessageCode), ScreenTexts::UiStringOrEmpty(QuitYesCode),
        [this] { _scene.Quit(); }, ScreenTexts::UiStringOrEmpty(QuitNoCode), [close] { close(); });
    AssignNavigationHistory(close);
}

// ---- saving and emptying ----

void GameUIComponent::AutoSave() {
    // With the screen inactive or a jump under way, the state in memory must not replace what has
    // been saved. The test here covers both callers, the lost focus and the quit.
    if (!IsActive() || !autoSaveEnabled) return;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveChatData(chatUIComponent->data, -1);
}

void GameUIComponent::DisposeComponents() {
    // Only the chat's list exists among the tabs so far; the play history's comes with it.
    chatUIComponent->scrollComponent->ClearAll();
}

// ---- a story that cannot go on ----

void GameUIComponent::ShowStoryError(std::int32_t nodeId) {
    // The chat has logged the node and the reason; the player is told where it stopped.
    if (StoryErrorPopup()) return;
    Utility::PopupMessage* popup =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::OneButton);
    if (!popup) return;
    // Remembered for two uses: a further error is dropped while this popup is open, and the OK
    // button finds the popup again through it.
    _storyErrorPopup = Platform::NodeHandle(popup);
    const std::string id = std::to_string(nodeId);
    // The id of the node where the story stopped is put into the message by IndexedFormat.
    popup->SetupElement(Utility::IndexedFormat(ScreenTexts::UiStringOrEmpty(StoryErrorCode), {id}),
                        ScreenTexts::UiStringOrEmpty(OkCode), [this] {
                            if (Utility::PopupMessage* open = StoryErrorPopup()) open->Dispose();
                        });
}

}  // namespace Corvane::UI
