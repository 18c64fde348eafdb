/*
 * Rewrites the story's saved state from a panel that starts hidden, going through DataManager. The
 * constructor finds the panel's parts and binds the buttons; the character and stat fields hand
 * over their text when an edit ends, and the buttons act on the values stored then. Choosing a
 * character sets characterIndex, which the stat and state actions need before they change
 * anything. A jump stops the running story, writes the new place to the autosave and enters the
 * game again through the loading screen or the root. Results are reported on the status line.
 */
#include "ui/GameTestUIComponent.h"

#include <charconv>
#include <vector>

#include "chat/ChatUIComponent.h"
#include "chat/sound/GlobalSoundComponent.h"
#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/storage/DeploymentSettings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/GameUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/RootUIComponent.h"

namespace Corvane::UI {

namespace {

using Utility::DataManager;

// Every record of a catalogue, in table order, unlocked or locked with `set`; the status
// line's words for it.
template <class Dictionary>
std::string SetEvery(const Dictionary& table, void (*set)(std::int32_t, bool), bool unlocked,
                     const std::string& entries) {
    // The setter is called once per key, so an empty table changes nothing but still gives the
    // sentence. `entries` is one noun in the singular: "route" with false gives "Every route
    // locked".
    for (const std::int32_t key : table.Keys()) set(key, unlocked);
    return "Every " + entries + (unlocked ? " unlocked" : " locked");
}

}  // namespace

GameTestUIComponent::GameTestUIComponent(Platform::Scene& scene) : _scene(scene) {
    Platform::Node& panel = Platform::Prefab::Load(PanelPrefab)->Instantiate(scene.PopupLayer());
    panel.SetActive(false);
    // Set before the Bind calls below, which take the node from this handle without a null check.
    _panel = Platform::NodeHandle(&panel);
    gameIdInputField =
        &Platform::FindRequired<Platform::InputField>(panel, "Panel/GameIdRow/Field");
    characterIdInputField =
        &Platform::FindRequired<Platform::InputField>(panel, "Panel/CharacterRow/Field");
    characterStatInputField =
        &Platform::FindRequired<Platform::InputField>(panel, "Panel/StatRow/Field");
    _status = &Platform::FindRequired<Platform::Text>(panel, "Panel/Status");
    // Both values are taken over when an edit ends, not while typing: ApplyCharacterStat writes
    // characterStat and does not read the field itself.
    characterIdInputField->onEndEdit.AddListener(
        [this](const std::string&) { SetCharacterId(*characterIdInputField); });
    characterStatInputField->onEndEdit.AddListener(
        [this](const std::string&) { SetCharacterStat(*characterStatInputField); });
    Bind("Panel/GameIdRow/JumpButton", &GameTestUIComponent::SetGameId);
    Bind("Panel/CharacterRow/StateButton", &GameTestUIComponent::SetCharacterState);
    Bind("Panel/StatRow/ApplyButton", &GameTestUIComponent::ApplyCharacterStat);
    Bind("Panel/AchievementRow/UnlockButton", &GameTestUIComponent::UnlockAllAchievement);
    Bind("Panel/AchievementRow/LockButton", &GameTestUIComponent::LockAllAchievement);
    Bind("Panel/HistoryRow/UnlockButton", &GameTestUIComponent::UnlockAllHistory);
    Bind("Panel/HistoryRow/LockButton", &GameTestUIComponent::LockAllHistory);
    Bind("Panel/RouteRow/UnlockButton", &GameTestUIComponent::UnlockAllRoute);
    Bind("Panel/RouteRow/LockButton", &GameTestUIComponent::LockAllRoute);
    Bind("Panel/CloseButton", &GameTestUIComponent::Close);
    // The id is kept for the destructor, because the listener captures `this`.
    _keyListener = scene.onKeyDown.AddListener([this](Platform::Key key) {
        if (key == Platform::Key::F12) Toggle();
    });
}

// The key listener goes first, so that F12 cannot call into a console that is gone. The panel
// belongs to the scene's popup layer and may have been destroyed already, which is why it is
// reached through the handle.
GameTestUIComponent::~GameTestUIComponent() {
    _scene.onKeyDown.RemoveListener(_keyListener);
    if (Platform::Node* panel = _panel.Get()) panel->Destroy();
}

GameTestUIComponent& GameTestUIComponent::Get() {
    return _instance.Get("Cannot find GameTestUIComponent from the Main Scene");
}

bool GameTestUIComponent::IsAllowed(bool developmentRun) {
    return developmentRun || Platform::DeploymentSettings::TestConsoleEnabled();
}

// The path is looked up under the panel, and the member pointer is copied into the listener, so
// one helper serves all the buttons whose action takes no argument.
void GameTestUIComponent::Bind(std::string_view path, void (GameTestUIComponent::*action)()) {
    Platform::Node& panel = *_panel.Get();
    FindRequired<UIExtension::Button>(panel, path).onClick.AddListener([this, action] {
        (this->*action)();
    });
}

// std::from_chars reads a minus but no plus, so a leading plus is cut off first. "+12" gives 12
// and "-3" gives -3, while "+-3" is refused here, as it would otherwise pass as -3 once the plus
// is gone.
std::optional<std::int32_t> GameTestUIComponent::ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached: "12a" parses as 12 but stops at the "a" and is refused. 2147483648
    // is refused through the range error, and a lone "+" because nothing is left of it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// ---- showing ----

void GameTestUIComponent::Show() {
    Platform::Node* panel = _panel.Get();
    if (!panel || panel->ActiveSelf()) return;
    // Read anew at each opening, so the field shows where the story stands now and not what was
    // typed last time.
    gameIdInputField->SetText(std::to_string(DataManager::Id));
    panel->SetActive(true);
    // Above whatever popup opened since.
    panel->SetAsLastSibling();
    // The back key closes the console before it reaches anything under it.
    if (GameUIComponent* game = RootUIComponent::Get().gameUIComponent) {
        // The request stays on the game screen's stack even when the console is closed by its
        // button or F12. It then answers AlreadyClosed, and the back key goes on to whatever lies
        // below it.
        game->AssignNavigationHistory([self = std::weak_ptr<GameTestUIComponent*>(_self)] {
            const auto console = self.lock();
            if (!console || !(*console)->IsShown()) return CloseActionState::AlreadyClosed;
            (*console)->Close();
            return CloseActionState::AvailableToClose;
        });
    }
}

void GameTestUIComponent::Close() {
    Platform::Node* panel = _panel.Get();
    if (!panel || !panel->ActiveSelf()) return;
    // A field being edited ends its edit first, as a press beside it would.
    for (Platform::Node* typing = _scene.Input().KeyboardFocus(); typing;
         typing = typing->Parent()) {
        // Climbs from the focused node through its parents and drops the focus only if the panel
        // is among them; a field elsewhere in the scene keeps its focus.
        if (typing != panel) continue;
        _scene.Input().SetKeyboardFocus(nullptr);
        break;
    }
    panel->SetActive(false);
}

void GameTestUIComponent::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Show();
    }
}

// A panel that has been destroyed counts as hidden, so Toggle and the back-key request need no
// check of their own.
bool GameTestUIComponent::IsShown() const {
    Platform::Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

std::string GameTestUIComponent::Status() const {
    return _status ? _status->String() : std::string();
}

void GameTestUIComponent::SetStatus(const std::string& text) {
    if (_status) _status->SetText(text);
}

// ---- the jump ----

bool GameTestUIComponent::CanEnterGame() {
    // The two states match the two ways in at the end of SetGameId: a loading screen ready for its
    // tap, or a game screen already active. With neither, a jump is refused.
    const RootUIComponent& root = RootUIComponent::Get();
    if (root.loadingUIComponent && root.loadingUIComponent->IsInteractable()) return true;
    return root.gameUIComponent && root.gameUIComponent->IsActive();
}

void GameTestUIComponent::WarpBeforeStart(std::int32_t chatId) {
    // The rest of the autosave (route, characters) is kept as it is: only the place changes.
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    DataManager::SaveChatData(std::vector<Data::SavedChatData>{}, -1);
    DataManager::SetBackgroundMusicHistory("");
    // Set after the load and before the save: the save writes the state as it stands, so the
    // loaded route and characters go back out together with the new id.
    DataManager::Id = chatId;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
}

// Both refusals come before anything is changed, so a mistyped id or a press at the wrong moment
// leaves the story, the music and the saves as they were.
void GameTestUIComponent::SetGameId() {
    const std::optional<std::int32_t> id = ParseNumber(gameIdInputField->String());
    if (!id) {
        SetStatus("\"" + gameIdInputField->String() + "\" is not a chat id");
        return;
    }
    // Before the tables are read, or while the game screen is being entered, there is no
    // entry to make yet.
    if (!CanEnterGame()) {
        SetStatus("The game cannot be entered yet: try again in a moment");
        return;
    }
    Utility::GlobalSoundComponent::Get().StopBackgroundMusic(true, false);
    RootUIComponent& root = RootUIComponent::Get();
    GameUIComponent* game = root.gameUIComponent;
    // The story stops where it is: a line still to come must not write its own autosave
    // over the jump while the screen fades.
    if (game && game->chatUIComponent) game->chatUIComponent->Runner().StopAll();
    // The log saved so far belongs to the place being left, so it is emptied before the new id is
    // written to the autosave.
    DataManager::SaveChatData(std::vector<Data::SavedChatData>{}, -1);
    DataManager::Id = *id;
    DataManager::SaveGameData(DataManager::SaveType::AutoSave);
    // Otherwise GameUIComponent::AutoSave, on a lost focus or a quit during the change of screen,
    // would put the old chat lines back into the log just emptied. StartGame switches it on again.
    if (game) game->autoSaveEnabled = false;
    SetStatus("Jumped to " + std::to_string(*id));
    Close();
    if (root.loadingUIComponent && root.loadingUIComponent->IsInteractable()) {
        // The loading screen's own way in, so that a tap on it cannot enter a second time.
        root.loadingUIComponent->OnTap();
    } else {
        root.MoveToGameUI(false);
    }
}

// ---- characters ----

bool GameTestUIComponent::HasSelectedCharacter() const {
    // Two cases are caught: -1 after an unknown id, and the initial 0, which counts as a selection
    // only if the table has a character 0.
    return characterIndex >= 0 && ::Table::Character.ContainsKey(characterIndex);
}

// Reads the values back from DataManager, so the line shows what is stored rather than what was
// typed, for example "Character 3: stat 12, locked".
std::string GameTestUIComponent::DescribeCharacter() const {
    return "Character " + std::to_string(characterIndex) + ": stat " +
           std::to_string(DataManager::GetCharacterStat(characterIndex)) + ", " +
           (DataManager::GetCharacterState(characterIndex) ? "unlocked" : "locked");
}

// Text that is not a number leaves the selection alone. A known id is selected and its stored stat
// is put into the stat field.
void GameTestUIComponent::SetCharacterId(Platform::InputField& field) {
    const std::optional<std::int32_t> number = ParseNumber(field.String());
    if (!number) return;
    if (::Table::Character.ContainsKey(*number)) {
        characterIndex = *number;
        characterStatInputField->SetText(std::to_string(DataManager::GetCharacterStat(*number)));
        SetStatus(DescribeCharacter());
        return;
    }
    // An unknown id drops the earlier selection, so that the apply and state buttons do nothing
    // instead of changing the character chosen before.
    characterIndex = -1;
    characterStat = 0;
    characterStatInputField->SetText("");
    SetStatus("No character " + std::to_string(*number));
}

// Only remembers the number; nothing is saved until ApplyCharacterStat. Text that is not a number
// keeps the earlier value, and with no character selected the value becomes 0.
void GameTestUIComponent::SetCharacterStat(Platform::InputField& field) {
    const std::optional<std::int32_t> number = ParseNumber(field.String());
    if (!number) return;
    characterStat = characterIndex == -1 ? 0 : *number;
}

void GameTestUIComponent::ApplyCharacterStat() {
    if (!HasSelectedCharacter()) return;
    // As typed: the console may go past the bounds the story keeps to.
    DataManager::SetCharacterStat(characterIndex, characterStat);
    SetStatus(DescribeCharacter());
}

void GameTestUIComponent::SetCharacterState() {
    if (!HasSelectedCharacter()) return;
    // Flips the stored state: an unlocked character is locked and a locked one unlocked.
    DataManager::SetCharacterState(characterIndex, !DataManager::GetCharacterState(characterIndex));
    SetStatus(DescribeCharacter());
}

// ---- everything at once ----

void GameTestUIComponent::UnlockAllAchievement() {
    SetStatus(
        SetEvery(::Table::Achievement, &DataManager::SetAchievementState, true, "achievement"));
}

// Locks the achievements earned in play as well; it does not bring back the state from before
// UnlockAllAchievement.
void GameTestUIComponent::LockAllAchievement() {
    SetStatus(
        SetEvery(::Table::Achievement, &DataManager::SetAchievementState, false, "achievement"));
}

void GameTestUIComponent::UnlockAllHistory() {
    SetStatus(SetEvery(::Table::History, &DataManager::SetHistoryState, true, "history entry"));
}

// Covers the whole History table, whatever the story has reached so far.
void GameTestUIComponent::LockAllHistory() {
    SetStatus(SetEvery(::Table::History, &DataManager::SetHistoryState, false, "history entry"));
}

void GameTestUIComponent::UnlockAllRoute() {
    SetStatus(SetEvery(::Table::Route, &DataManager::SetRouteState, true, "route"));
}

// Changes the state of the routes alone: the chat id and the characters stay as they are.
void GameTestUIComponent::LockAllRoute() {
    SetStatus(SetEvery(::Table::Route, &DataManager::SetRouteState, false, "route"));
}

}  // namespace Corvane::UI
