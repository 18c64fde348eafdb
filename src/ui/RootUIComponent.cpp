/*
 * Moves the player from the loading screen into play, and back to it for a language restart.
 * MoveToGameUI covers the screen with a fade; RunEntrySteps then sets up the game screen, loads
 * the autosave and asks TableLoad for the chapter; the load's callback picks the prologue or the
 * chat and fades in. The flow is a chain of callbacks, so screens are swapped while the fade hides
 * them. _chapterLoading ties the load's callback to the routine that watches for a failed load.
 */
#include "ui/RootUIComponent.h"

#include <exception>
#include <functional>

#include "chat/ChatUIComponent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/StorePage.h"
#include "platform/storage/DeploymentSettings.h"
#include "platform/text/TextSystem.h"
#include "platform/ui/Prefab.h"
#include "presentation/CommonData.h"
#include "presentation/LanguageText.h"
#include "presentation/NotificationUtility.h"
#include "presentation/PopupMessageUtility.h"
#include "presentation/TransitionComponent.h"
#include "services/PluginManager.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "ui/GameUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/PrologueScreen.h"
#include "ui/SafeAreaComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {

using Utility::DataManager;
using Utility::PopupMessageUtility;
using Utility::TransitionComponent;

constexpr const char* GameScreenPrefab = "Layout/Prefabs/Game/GameScreen";
constexpr const char* LoadingScreenPrefab = "Layout/Prefabs/Loading/LoadingScreen";
// Every hand-over of the scene flow fades with the same preset.
constexpr int SceneFlowPreset = 0;

// UI string codes of one popup: main is its message, first and second label its two buttons.
struct ReviewStepStrings {
    std::int32_t main, first, second;
};
// Indexed by the value of ReviewRequestStep, so the rows must keep the order of the enum: Step2
// has the value 1 and takes 31 for the message, 32 and 33 for the buttons.
constexpr ReviewStepStrings ReviewStrings[] = {{28, 29, 30}, {31, 32, 33}, {34, 35, 36}};

std::string LanguageCodeNow() {
    return std::string(Data::LanguageCode(DataManager::LanguageSetting()));
}

// Depth first, parent before children. The walk goes on below a match, so a safe area nested in
// another is visited too.
template <class Visit>
void ForEachSafeArea(Platform::Node& node, const Visit& visit) {
    if (auto* area = dynamic_cast<SafeAreaComponent*>(&node)) visit(*area);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachSafeArea(*node.Child(i), visit);
}

}  // namespace

// Only the loading screen is made here; gameUIComponent stays null until BuildGameScreen runs in
// the first entry. The public pointers refer to objects owned by the unique_ptr members, so they
// must not be deleted or kept longer than this component.
RootUIComponent::RootUIComponent(Platform::Scene& scene)
    : _scene(scene), _tableLoad(std::make_unique<TableLoad>(scene.Loop())), _runner(scene.Loop()) {
    tableLoadComponent = _tableLoad.get();
    Platform::Node& loading =
        Platform::Prefab::Load(LoadingScreenPrefab)->Instantiate(scene.MainLayer());
    _loading = std::make_unique<LoadingUIComponent>(loading, scene.Loop(), scene.Tweens());
    loadingUIComponent = _loading.get();
    scene.Register(*_loading);
}

// WatchChapterLoad reads members of this object on each frame, so it is stopped before they are
// destroyed.
RootUIComponent::~RootUIComponent() {
    _runner.StopAll();
}

RootUIComponent& RootUIComponent::Get() {
    return _component.Get("Cannot find RootUIComponent from the Main Scene");
}

// Called on every entry but builds once: a later entry finds _game set and reuses the same screen.
void RootUIComponent::BuildGameScreen() {
    if (_game) return;
    Platform::Node& game =
        Platform::Prefab::Load(GameScreenPrefab)->Instantiate(_scene.MainLayer());
    // The loading screen is already a child of the main layer; going first among the siblings puts
    // the game screen beneath it.
    game.SetAsFirstSibling();
    _game = std::make_unique<GameUIComponent>(_scene, game);
    gameUIComponent = _game.get();
    _scene.Register(*_game);
}

// ---- start-up ----

void RootUIComponent::Start() {
    // The frame cap, the pause in the background and the portrait screen are the window
    // host's; what is left is the game's own start.
    DataManager::SaveDataFilesWithoutEncryption();
    SetupComponent();
}

void RootUIComponent::SetupComponent() {
    StartLoadingScreen(false);
}

// The font goes first because screens copy CommonData::defaultFont into their texts while they are
// set up. languageOnly is the restart after a language change; both loads end in the same
// OnDefaultSetupComplete.
void RootUIComponent::StartLoadingScreen(bool languageOnly) {
    DoSetDefaultFont();
    PopupMessageUtility::Get().SetupComponent();
    Utility::NotificationUtility::Get().SetupComponent();
    loadingUIComponent->SetupComponent();
    auto complete = [this] { loadingUIComponent->OnDefaultSetupComplete(); };
    if (languageOnly)
        _tableLoad->DoLanguageTableLoad(LanguageCodeNow(), complete);
    else
        _tableLoad->DoTableLoad(LanguageCodeNow(), complete);
}

// Both come from the one table the writer's lint measures with, so the game and the lint agree.
const char* RootUIComponent::DefaultFontOf(Data::Languages language) {
    // The bare pointer carries no length, so the text behind it has to be null-terminated and has
    // to outlive the caller's use of it.
    return Utility::LanguageText::DefaultFont(language).data();
}

const char* RootUIComponent::TextLocaleOf(Data::Languages language) {
    return Utility::LanguageText::Locale(language).data();
}

void RootUIComponent::DoSetDefaultFont() {
    const Data::Languages language = DataManager::LanguageSetting();
    defaultFont = DefaultFontOf(language);
    Utility::CommonData::defaultFont = defaultFont;
    // The same chain draws Korean, Chinese and Japanese: the locale picks the faces.
    Platform::TextSystem::Shared().SetLocale(TextLocaleOf(language));
}

// ---- the game-screen entry ----

void RootUIComponent::MoveToGameUI(bool showReviewMessage) {
    // With the review request the entry is only postponed: the popups appear over the faded-out
    // screen, and the buttons of the second and third steps call RunEntrySteps.
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this, showReviewMessage] {
        if (showReviewMessage) {
            ShowReviewMessage(ReviewRequestStep::Step1);
            return;
        }
        RunEntrySteps();
    });
}

void RootUIComponent::RunEntrySteps() {
    BuildGameScreen();
    loadingUIComponent->DeinitializeComponent();
    gameUIComponent->SetupComponent();
    // The autosave has to be loaded before the chapter is requested, because
    // DataManager::Chapter() below supplies the chapter to read.
    DataManager::LoadGameData(DataManager::SaveType::AutoSave);
    // A watcher left from an earlier entry would share _chapterLoading with the new one.
    _runner.StopAll();
    // Raised before the call because the callback may arrive before DoChatDataTableLoad returns.
    // It then clears the flag, and the check at the end starts no watcher. An exception thrown by
    // such an early callback also lands in the catch below.
    _chapterLoading = true;
    try {
        _tableLoad->DoChatDataTableLoad(DataManager::Chapter(), DataManager::LanguageSetting(),
                                        true, [this] {
                                            _chapterLoading = false;
                                            OnTableDataLoadCompleteWhenMovingToGameUI();
                                        });
    } catch (const std::exception& e) {
        _chapterLoading = false;
        EntryFailed(e.what());
        return;
    }
    if (_chapterLoading) _runner.Start(WatchChapterLoad());
}

Platform::Routine RootUIComponent::WatchChapterLoad() {
    // A damaged chapter file stops the load without calling back.
    while (_chapterLoading) {
        // Checked once per frame while the flag is up; the loop ends by itself when the load's
        // callback clears the flag.
        if (!_tableLoad->LastError().empty()) {
            _chapterLoading = false;
            EntryFailed(_tableLoad->LastError());
            co_return;
        }
        co_await Platform::NextFrame{};
    }
}

void RootUIComponent::EntryFailed(const std::string& reason) {
    // The screen stays covered: there is no chapter to show. The player is told where the
    // story stopped, as for a script that cannot go on.
    const std::int32_t id = DataManager::Id;
    Platform::Log::Error("scene: the game screen cannot be entered at node " + std::to_string(id) +
                         ": " + reason);
    // Both events carry the same id and reason. The second goes through gameUIComponent, which
    // RunEntrySteps has built before a load can fail.
    onEntryFailed.Invoke(id, reason);
    gameUIComponent->chatUIComponent->onStoryError.Invoke(id, reason);
}

void RootUIComponent::OnTableDataLoadCompleteWhenMovingToGameUI() {
    ChatUIComponent& chat = *gameUIComponent->chatUIComponent;
    DataManager::LoadChatData(chat.data, -1);
    chat.ResizeScrollRect(true);
    // A node with a row in the Prologue table opens on the prologue, and StartGame then waits for
    // OnPrologueDisplayComplete. Without a row the chat starts right after the fade-in.
    if (::Table::Prologue.ContainsKey(DataManager::Id)) {
        IPrologueScreen& prologue = *gameUIComponent->prologueUIComponent;
        prologue.AssignData(DataManager::Id);
        NotifyScreenShown("prologue");
        // Interaction is enabled when the fade-in ends, so the prologue cannot be tapped through
        // while it is still partly covered.
        TransitionComponent::Get().FadeIn(SceneFlowPreset,
                                          [&prologue] { prologue.EnableInteraction(); });
        return;
    }
    TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] {
        // StartGame does not wait for this window; it is called as soon as the window has been
        // requested.
        if (DataManager::EnableShowGameLink()) PopupMessageUtility::Get().ShowGameLinkWindow();
        gameUIComponent->StartGame();
    });
}

void RootUIComponent::OnPrologueDisplayComplete() {
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this] {
        // Released between the two fades, so the player does not see it disappear.
        gameUIComponent->prologueUIComponent->DeinitializeComponent();
        TransitionComponent::Get().FadeIn(SceneFlowPreset,
                                          [this] { gameUIComponent->StartGame(); });
    });
}

void RootUIComponent::ResetLanguageTablesAndRestart() {
    TransitionComponent::Get().FadeOut(SceneFlowPreset, [this] {
        ::Table::Language.Clear();
        // The game screen is disposed and hidden but still owned by _game, so the next entry sets
        // it up again instead of building another.
        gameUIComponent->DisposeComponents();
        gameUIComponent->RectTransform().SetActive(false);
        loadingUIComponent->RectTransform().SetActive(true);
        TransitionComponent::Get().FadeIn(SceneFlowPreset, [this] { StartLoadingScreen(true); });
    });
}

// ---- the review request ----

void RootUIComponent::ShowReviewMessage(ReviewRequestStep step) {
    // The later steps belong to the same request, so the event is raised once for the request and
    // not for each popup.
    if (step == ReviewRequestStep::Step1) NotifyScreenShown("review");
    const ReviewStepStrings& strings = ReviewStrings[static_cast<int>(step)];
    Utility::PopupMessage* popup =
        PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::TwoButton);
    if (!popup) return;
    // Each button does its step's action, then closes its own popup.
    auto then = [popup](std::function<void()> action) {
        return [popup, action = std::move(action)] {
            // The action runs while this popup is still open, so from Step1 the next popup is
            // created before this one is disposed.
            action();
            popup->Dispose();
        };
    };
    std::function<void()> first;
    std::function<void()> second;
    // Step1 only chooses the branch: its first button leads to Step2, its second to Step3. Both
    // buttons of those steps must end in RunEntrySteps, or the screen would stay covered.
    switch (step) {
        case ReviewRequestStep::Step1:
            first = [this] { ShowReviewMessage(ReviewRequestStep::Step2); };
            second = [this] { ShowReviewMessage(ReviewRequestStep::Step3); };
            break;
        case ReviewRequestStep::Step2:
            first = [this] {
                OpenStoreReviewPage();
                DataManager::SetReviewState(true);
                RunEntrySteps();
            };
            // Declined for now: the request stays armed for the next qualifying ending.
            second = [this] { RunEntrySteps(); };
            break;
        case ReviewRequestStep::Step3:
            first = [this] {
                SendMail();
                DataManager::SetReviewState(true);
                RunEntrySteps();
            };
            second = [this] {
                DataManager::SetReviewState(true);
                RunEntrySteps();
            };
            break;
    }
    popup->SetupElement(ScreenTexts::UiStringOrEmpty(strings.main),
                        ScreenTexts::UiStringOrEmpty(strings.first), then(std::move(first)),
                        ScreenTexts::UiStringOrEmpty(strings.second), then(std::move(second)));
}

void RootUIComponent::OpenStoreReviewPage() {
    const std::string opened = Platform::StorePage::Open(
        Platform::DeploymentSettings::StoreAppUrl(), Platform::DeploymentSettings::StoreWebUrl());
    // A failure is only logged; the caller goes on into the game either way.
    if (opened.empty()) Platform::Log::Warning("scene: the store page could not be opened");
}

std::string RootUIComponent::EscapeUrl(std::string_view text) {
    // A query encoding writes a blank as "+", which a mail program shows as it is; here the
    // blank goes as "%20" from the start, and a "+" of the text is encoded as "%2B".
    return Platform::Device::EscapeUrl(text);
}

std::string RootUIComponent::MailUrl(const std::string& address, const std::string& deviceModel,
                                     const std::string& operatingSystem, const std::string& version,
                                     const std::string& buildCode, const std::string& revision) {
    // With device "A", system "B", version "1.2", build "34" and revision "c5", the body ends in
    // "Device: A", "OS: B" and "Version: 1.2(34, c5)", each on its own line.
    const std::string body = std::string(MailBodyStart) + deviceModel + "\nOS: " + operatingSystem +
                             "\nVersion: " + version + "(" + buildCode + ", " + revision + ")";
    // Subject and body are encoded separately so that the "?", "&" and "=" between them keep their
    // meaning in the address. A line break in the body becomes "%0A".
    return "mailto:" + address + "?subject=" + EscapeUrl(MailSubject) + "&body=" + EscapeUrl(body);
}

void RootUIComponent::SendMail() {
    using Platform::DeploymentSettings;
    const std::string url =
        MailUrl(Utility::PluginManager::Get().analyticsSDKAdapter->GetFeedbackMailAddress(),
                Platform::Device::Model(), Platform::Device::OperatingSystem(),
                DeploymentSettings::AppVersion(), DeploymentSettings::BuildVersionCode(),
                DeploymentSettings::RevisionId());
    if (!Platform::Device::OpenUrl(url))
        Platform::Log::Warning("scene: the mail program could not be opened");
}

// ---- the safe area ----

void RootUIComponent::UpdateSafeAreaController(float bottomPadding) {
    // The padding is handed out here and not stored, so a panel created later does not have it
    // until the next call.
    ForEachSafeArea(_scene.MainLayer(),
                    [bottomPadding](SafeAreaComponent& area) { area.UpdateLayout(bottomPadding); });
}

}  // namespace Corvane::UI
