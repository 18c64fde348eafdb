// Every interface text the player can reach fits its box, in each of the twelve languages:
// the game the player gets (its tables and the interface strings and translations of
// content/) is booted in the language, walked through its screens, and the text-fit audit
// (platform/ui/TextFit.h) is run over the whole canvas at each one. The failure lists every
// overflow with its language, the screen it was first seen on, the node, the text and the
// sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "collections/characters/CharacterInfoUIComponent.h"
#include "collections/characters/MainCharacterInfoCellView.h"
#include "collections/history/AchievementCellView.h"
#include "collections/history/HistoryDescriptionUIComponent.h"
#include "collections/timeline/CheckpointCell.h"
#include "collections/timeline/PlayHistoryUIComponent.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextFit.h"
#include "presentation/NotificationUtility.h"
#include "presentation/PopupMessage.h"
#include "presentation/PopupMessageUtility.h"
#include "services/WireRecords.h"
#include "state/DataManager.h"
#include "support/ShippedCatalogue.h"
#include "tables/Languages.h"
#include "ui/CreditUIComponent.h"
#include "ui/DeathUIComponent.h"
#include "ui/EndUIComponent.h"
#include "ui/EndingCreditUIComponent.h"
#include "ui/PrologueUIComponent.h"
#include "ui/ScreenTexts.h"
#include "ui/SettingUIComponent.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Data::Languages;
using Corvane::UI::GameUIComponent;
using Corvane::Utility::PopupMessage;
using Corvane::Utility::PopupMessageUtility;
using Tessaly::API::UserGameData::MakeResponse;
using Tessaly::API::UserGameData::ResultCode;
using UiTesting::GameHarness;
using UiTesting::GameHarnessOptions;

using Platform::Testing::ShippedRecordNumbers;

// The route and chapter of each of the timeline's chapter titles (cell type 0), which open
// the chapter's replay.
std::vector<std::pair<int, int>> ChapterReplays() {
    std::vector<std::pair<int, int>> replays;
    for (const std::vector<std::string>& cells : Platform::Testing::ShippedRecordRows("Timeline")) {
        // num cellType separatedCell positionX positionY chapterId id routeId ...
        if (cells.size() > 7 && cells[1] == "0")
            replays.emplace_back(std::stoi(cells[7]), std::stoi(cells[5]));
    }
    return replays;
}

void ForEachNode(Platform::Node& node, const std::function<void(Platform::Node&)>& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachNode(*node.Child(i), visit);
}

// The first node of type T below a node that is shown.
template <class T>
T* FirstShown(Platform::Node& root) {
    T* first = nullptr;
    ForEachNode(root, [&](Platform::Node& node) {
        if (auto* found = dynamic_cast<T*>(&node); !first && found && found->ActiveInHierarchy())
            first = found;
    });
    return first;
}

constexpr std::int32_t WaitingCode = 27;  // the cloud's "please wait" popup

// One language's walk through the screens, gathering each overflow once (a title bar seen on
// every tab is reported for the first).
// How far the player is: a fresh game shows the collections locked ("??", "???"); a player
// who has collected everything shows every title, name and picture, the board's routes lit.
enum class Progress { Fresh, Collected };

void CollectEverything() {
    using Corvane::Utility::DataManager;
    for (int id : ShippedRecordNumbers("Achievement")) DataManager::SetAchievementState(id, true);
    for (int id : ShippedRecordNumbers("History")) DataManager::SetHistoryState(id, true);
    for (int id : ShippedRecordNumbers("Route")) DataManager::SetRouteState(id, true);
    for (int id : ShippedRecordNumbers("Character")) DataManager::SetCharacterState(id, true);
}

class Walk {
public:
    Walk(Languages language, Progress progress) : game(Options(language)), progress(progress) {}

    GameHarness game;
    const Progress progress;
    std::vector<std::pair<std::string, Platform::TextFitOverflow>> found;
    std::vector<std::string> problems;  // a screen the walk could not reach
    std::vector<std::string> screensAudited;

    // Audits the whole canvas; `page`, when given, is the node that makes the screen, which
    // must show a text at least (else the walk did not reach the screen as meant).
    void Audit(const std::string& screen, const Platform::Node* page = nullptr) {
        std::size_t audited = 0;
        if (page) Platform::AuditTextFit(*page, {}, &audited);
        if (page && audited == 0) problems.push_back(screen + ": no text shown");
        auto overflows = Platform::AuditTextFit(game.Scene().Root());
        screensAudited.push_back(screen + " (" + std::to_string(audited) + " texts)");
        for (Platform::TextFitOverflow& overflow : overflows) {
            if (!_seen.insert({overflow.path, overflow.text}).second) continue;
            found.emplace_back(screen, std::move(overflow));
        }
    }
    bool Reach(const std::string& screen, const std::function<bool()>& until, double seconds = 10) {
        if (game.RunUntil(until, seconds)) return true;
        problems.push_back("did not reach " + screen);
        return false;
    }
    GameUIComponent& Game() { return game.Game(); }
    Corvane::UI::SettingUIComponent& Settings() { return *Game().settingUIComponent; }
    PopupMessage* FrontPopup() { return PopupMessageUtility::Get().FrontMostOpen(); }
    // Taps a button of the front popup (0 the first).
    void TapPopupButton(std::size_t index, const std::string& screen) {
        PopupMessage* popup = FrontPopup();
        if (!popup || popup->buttons.size() <= index) {
            problems.push_back("no button " + std::to_string(index) + " on " + screen);
            return;
        }
        game.Driver().Tap(*popup->buttons[index]);
        game.Driver().RunFrames(2);
    }
    void SwitchTab(std::int32_t tab) {
        if (Game().currentSelectedTabUI == tab) return;
        game.Driver().Tap(Game().TabButtonAt(tab));
        Reach("tab " + std::to_string(tab),
              [&] { return !Game().IsSwitchingTabs() && Game().currentSelectedTabUI == tab; });
    }

private:
    static GameHarnessOptions Options(Languages language) {
        GameHarnessOptions options;
        options.language = language;
        options.assets = fs::path(LF_ASSETS_DIR);
        return options;
    }
    std::set<std::pair<std::string, std::string>> _seen;
};

void LoadingScreen(Walk& walk) {
    walk.game.Start();
    if (!walk.Reach(
            "the loading screen", [&] { return walk.game.Loading().IsInteractable(); }, 30))
        return;
    walk.Audit("loading", &walk.game.Loading().RectTransform());
    // Its prompt may pulse: a second look catches it at another alpha.
    walk.game.Driver().RunFrames(20);
    walk.Audit("loading", &walk.game.Loading().RectTransform());
    walk.game.TapLoading();
    if (!walk.game.RunUntilStarted()) walk.problems.push_back("the game did not start");
}

// Once in play, a collected game gets everything (its unlocks queue toasts, which the toast
// step empties again).
void Collect(Walk& walk) {
    if (walk.progress != Progress::Collected) return;
    walk.Reach(
        "a screen that takes taps", [&] { return walk.Game().interactable; }, 30);
    CollectEverything();
    walk.game.Driver().RunFrames(2);
}

// Each kind of toast over the title bar: an achievement, a history entry, and every
// character's statistic going up and down.
void Toasts(Walk& walk) {
    using Notification = Corvane::Utility::NotificationUtility;
    Notification& toasts = Notification::Get();
    toasts.SetupComponent();
    const std::vector<std::pair<std::string, std::function<void()>>> kinds = [&] {
        std::vector<std::pair<std::string, std::function<void()>>> all = {
            {"achievement toast",
             [&] { toasts.Append(Notification::MessageType::AchievementUnlocked); }},
            {"history toast", [&] { toasts.Append(Notification::MessageType::HistoryUnlocked); }},
        };
        for (int character : ShippedRecordNumbers("Character"))
            for (int amount : {3, -3})
                all.emplace_back(
                    "stat toast of character " + std::to_string(character) + " " +
                        std::to_string(amount),
                    [&toasts, character, amount] { toasts.Append(character, amount); });
        return all;
    }();
    for (const auto& [screen, append] : kinds) {
        append();
        if (walk.Reach(screen, [&] { return toasts.DisplayTimerRunning(); }))
            walk.Audit(screen, toasts.text);
        toasts.SetupComponent();
        walk.game.Driver().RunFrames(2);
    }
}

// The page that opens every chapter, each at rest with its prompt.
void ProloguePages(Walk& walk) {
    auto& prologue =
        dynamic_cast<Corvane::UI::PrologueUIComponent&>(*walk.Game().prologueUIComponent);
    for (int id : ShippedRecordNumbers("Prologue")) {
        const std::string screen = "prologue " + std::to_string(id);
        prologue.AssignData(id);
        prologue.EnableInteraction();
        if (walk.Reach(
                screen, [&] { return prologue.interactable; }, 30))
            walk.Audit(screen, &prologue.RectTransform());
        prologue.DeinitializeComponent();
        walk.game.Driver().RunFrames(2);
    }
}

// An unlocked achievement offers to be worn as the player's title, then says it is.
void AchievementTitle(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::Achievement));
    Corvane::UIExtension::AchievementCellView* cell = nullptr;
    ForEachNode(walk.Game().TabAt(0).RectTransform(), [&](Platform::Node& node) {
        auto* found = dynamic_cast<Corvane::UIExtension::AchievementCellView*>(&node);
        if (!cell && found && found->ActiveInHierarchy() && found->button &&
            found->button->Interactable())
            cell = found;
    });
    if (!cell) {
        walk.problems.push_back("no unlocked achievement to tap");
        return;
    }
    cell->OnClick();
    walk.game.Driver().RunFrames(2);
    walk.Audit("achievement title question", walk.FrontPopup());
    walk.TapPopupButton(0, "the achievement title question");
    walk.Audit("achievement title changed", walk.FrontPopup());
    walk.TapPopupButton(0, "the achievement title changed");
}

// The questions the collections ask: the player's own card offers the achievements for a
// title, a checkpoint of the timeline offers a restart there.
void CollectionQuestions(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::CharacterList));
    auto* card = FirstShown<
        Corvane::UIExtension::CharacterListUIComponentExtension::MainCharacterInfoCellView>(
        walk.Game().TabAt(3).RectTransform());
    if (card) {
        card->SwitchToAchievementTab();
        walk.game.Driver().RunFrames(2);
        walk.Audit("title question of the player's card", walk.FrontPopup());
        walk.TapPopupButton(1, "the title question of the player's card");
    } else {
        walk.problems.push_back("no player's card on the character tab");
    }
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::Timeline));
    auto* checkpoint =
        FirstShown<Corvane::UIExtension::TimelineUIComponentExtension::CheckpointCell>(
            walk.Game().TabAt(4).RectTransform());
    if (checkpoint) {
        checkpoint->TransitToCheckpoint();
        walk.game.Driver().RunFrames(2);
        walk.Audit("checkpoint restart question", walk.FrontPopup());
        walk.TapPopupButton(1, "the checkpoint restart question");
    } else {
        walk.problems.push_back("no checkpoint on the timeline");
    }
}

// The review request's three popups: the question, and what each answer leads to.
void ReviewRequest(Walk& walk) {
    using Step = Corvane::UI::RootUIComponent::ReviewRequestStep;
    for (Step step : {Step::Step1, Step::Step2, Step::Step3}) {
        const std::string screen = "review request " + std::to_string(static_cast<int>(step) + 1);
        walk.game.Root().ShowReviewMessage(step);
        walk.game.Driver().RunFrames(2);
        PopupMessage* popup = walk.FrontPopup();
        walk.Audit(screen, popup);
        if (popup) popup->Dispose();
        walk.game.Driver().RunFrames(2);
    }
}

// The replay of each chapter, opened from the timeline's chapter titles.
void PlayHistories(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::Timeline));
    auto& panel = *walk.Game().playHistoryUIComponent;
    for (const auto& [route, chapter] : ChapterReplays()) {
        const std::string screen = "replay of chapter " + std::to_string(chapter);
        panel.Show(route, chapter);
        if (!walk.Reach(screen, [&] {
                return panel.IsShown() && !panel.IsSliding() && !panel.IsLoading();
            }))
            continue;
        walk.Audit(screen, panel.titleText);
        panel.Close();
        walk.Reach("the closed " + screen, [&] { return !panel.IsShown(); });
    }
}

void Tabs(Walk& walk) {
    const char* names[] = {"achievement tab", "history tab", "chat tab", "character tab",
                           "timeline tab"};
    walk.Reach(
        "a screen that takes taps", [&] { return walk.Game().interactable; }, 30);
    // A window the game opened at its start (the studio's other games) is looked at and shut.
    walk.game.Driver().RunFrames(10);
    if (PopupMessage* popup = walk.FrontPopup()) {
        walk.Audit("popup at the start", popup);
        popup->Dispose();
        walk.game.Driver().RunFrames(2);
    }
    for (std::int32_t tab = 0; tab < GameUIComponent::TabCount; ++tab) {
        walk.SwitchTab(tab);
        Platform::Node& page = walk.Game().TabAt(tab).RectTransform();
        walk.Audit(names[tab], &page);
        // A list makes only the cells in view: it is scrolled through to its end.
        std::vector<Platform::ScrollView*> lists;
        ForEachNode(page, [&](Platform::Node& node) {
            if (auto* list = dynamic_cast<Platform::ScrollView*>(&node);
                list && list->ActiveInHierarchy() && list->Vertical())
                lists.push_back(list);
        });
        for (Platform::ScrollView* list : lists) {
            for (float position : {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
                list->SetVerticalNormalizedPosition(position);
                walk.game.Driver().RunFrames(2);
                walk.Audit(names[tab] + std::string(" scrolled"));
            }
            list->SetVerticalNormalizedPosition(1.0f);
            walk.game.Driver().RunFrames(2);
        }
    }
}

void QuitConfirmation(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::Chat));
    walk.Game().ShowQuitMessage();
    walk.game.Driver().RunFrames(2);
    walk.Audit("quit confirmation", walk.Game().QuitPopup());
    walk.TapPopupButton(1, "the quit confirmation");
}

void CharacterProfiles(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::CharacterList));
    auto& profile = *walk.Game().characterInfoUIComponent;
    for (int character : ShippedRecordNumbers("Character")) {
        const std::string screen = "profile of character " + std::to_string(character);
        profile.Show(character);
        if (!walk.Reach(screen, [&] { return profile.IsShown() && !profile.IsSliding(); }))
            continue;
        walk.Audit(screen, profile.titleText);
        profile.Close();
        walk.Reach("the closed " + screen, [&] { return !profile.IsShown(); });
    }
}

void HistoryDescriptions(Walk& walk) {
    walk.SwitchTab(static_cast<std::int32_t>(GameUIComponent::TabUIType::History));
    auto& panel = *walk.Game().historyDescriptionUIComponent;
    for (int entry : ShippedRecordNumbers("History")) {
        const std::string screen = "history entry " + std::to_string(entry);
        panel.Show(entry);
        if (!walk.Reach(screen, [&] { return panel.IsShown() && !panel.IsSliding(); })) continue;
        walk.Audit(screen, panel.titleText);
        panel.SwitchContent();
        walk.Reach(screen + " described", [&] { return !panel.IsSwitching(); });
        walk.Audit(screen + " described", panel.descriptionText);
        panel.Close();
        walk.Reach("the closed " + screen, [&] { return !panel.IsShown(); });
    }
}

void SettingsAndCloud(Walk& walk) {
    auto& settings = walk.Settings();
    settings.Show();
    if (!walk.Reach("the settings", [&] { return settings.IsShown() && !settings.IsSliding(); }))
        return;
    walk.Audit("settings", &settings.Panel());

    settings.LanguageDropdown().Show();
    walk.game.Driver().RunFrames(2);
    walk.Audit("language list", settings.LanguageDropdown().List());
    settings.LanguageDropdown().Hide();
    walk.game.Driver().RunFrames(2);

    // The questions, and the failures this build answers them with (it has no cloud).
    settings.SaveGameData();
    walk.game.Driver().RunFrames(2);
    walk.Audit("cloud save question", walk.FrontPopup());
    walk.TapPopupButton(0, "the cloud save question");
    walk.Audit("cloud save failed", walk.FrontPopup());
    walk.TapPopupButton(0, "the cloud save result");
    settings.LoadGameData();
    walk.game.Driver().RunFrames(2);
    walk.Audit("cloud load question", walk.FrontPopup());
    walk.TapPopupButton(0, "the cloud load question");
    walk.Audit("cloud load failed", walk.FrontPopup());
    walk.TapPopupButton(0, "the cloud load result");

    // The successes, as the service's answers give them.
    settings.OnSaveComplete(MakeResponse(ResultCode::SUCCESS, ""));
    walk.game.Driver().RunFrames(2);
    walk.Audit("cloud save done", walk.FrontPopup());
    walk.TapPopupButton(0, "the cloud save success");
    settings.OnLoadComplete(MakeResponse(ResultCode::SUCCESS, ""));
    walk.game.Driver().RunFrames(2);
    walk.Audit("cloud load done", walk.FrontPopup());
    // Its OK would apply a download there is none of.
    if (PopupMessage* done = walk.FrontPopup()) done->Dispose();
    walk.game.Driver().RunFrames(2);

    // The popup shown while a request is under way, as the panel makes it.
    if (PopupMessage* waiting =
            PopupMessageUtility::Get().CreateMessage(PopupMessageUtility::MessageType::NoButton)) {
        waiting->SetupElement(Corvane::UI::ScreenTexts::UiStringOrEmpty(WaitingCode));
        walk.game.Driver().RunFrames(2);
        walk.Audit("cloud waiting", walk.FrontPopup());
        waiting->Dispose();
        walk.game.Driver().RunFrames(2);
    }

    auto& credits = *walk.Game().creditUIComponent;
    credits.Show();
    if (walk.Reach("the credits", [&] { return credits.IsShown() && !credits.IsSliding(); })) {
        walk.Audit("credits", &credits.RectTransform());
        credits.Close();
        walk.Reach("the closed credits", [&] { return !credits.IsShown(); });
    }
    settings.OnClickGameLink();
    walk.game.Driver().RunFrames(2);
    walk.Audit("other games window", walk.FrontPopup());
    walk.TapPopupButton(0, "the other games window");
    settings.Close();
    walk.Reach("the closed settings", [&] { return !settings.IsShown(); });
}

// The death, dream and ending pages of every End record, each at rest with its prompt.
void EndPages(Walk& walk) {
    auto& death = *walk.Game().deathUIComponent;
    auto& end = *walk.Game().endUIComponent;
    for (int id : ShippedRecordNumbers("End")) {
        const bool isDeath = id / 1000 == 5;
        const std::string screen = (isDeath ? "death " : "end page ") + std::to_string(id);
        if (isDeath)
            death.Show(id);
        else
            end.Show(id, id / 1000 == 7);
        Platform::Node& page = isDeath ? death.RectTransform() : end.RectTransform();
        if (walk.Reach(
                screen, [&] { return isDeath ? death.interactable : end.interactable; }, 30))
            walk.Audit(screen, &page);
        death.Initialize();
        end.Initialize();
        walk.game.Driver().RunFrames(2);
    }
}

// The ending credits' roll and, after it, the board of endings.
void Board(Walk& walk) {
    auto& credits = *walk.Game().endCreditUIComponent;
    credits.Show();
    if (walk.Reach(
            "the credit roll", [&] { return credits.IsShown(); }, 30)) {
        walk.game.Driver().RunFrames(60);
        walk.Audit("credit roll", credits.developerListText);
    }
    credits.TransitToEndList();
    if (walk.Reach(
            "the board", [&] { return credits.IsBoardShown(); }, 30)) {
        walk.game.Driver().RunFrames(90);
        walk.Audit("board", credits.endListRectTransform);
    }
    credits.Initialize();
}

class TextFitScene : public ::testing::TestWithParam<std::tuple<Languages, Progress>> {};

TEST_P(TextFitScene, EveryTextOfEveryScreenFitsItsBox) {
    const auto [language, progress] = GetParam();
    Walk walk(language, progress);
    const std::function<void(Walk&)> screens[] = {
        LoadingScreen,
        Collect,
        Toasts,
        Tabs,
        ProloguePages,
        QuitConfirmation,
        CharacterProfiles,
        HistoryDescriptions,
        PlayHistories,
        CollectionQuestions,
        ReviewRequest,
        SettingsAndCloud,
        EndPages,
        Board,
    };
    for (const auto& screen : screens) screen(walk);
    if (progress == Progress::Collected) AchievementTitle(walk);

    const std::string code(Corvane::Data::LanguageCode(language));
    const std::string name = code + (progress == Progress::Collected ? " collected" : " fresh");
    for (const std::string& problem : walk.problems) ADD_FAILURE() << name << ": " << problem;
    std::string report;
    for (const auto& [screen, overflow] : walk.found)
        report += "\n  " + name + " | " + screen + " | " + Platform::DescribeOverflow(overflow);
    EXPECT_TRUE(walk.found.empty()) << walk.found.size() << " overflows:" << report;
    if (std::getenv("LF_TEXTFIT_SCREENS"))
        for (const std::string& screen : walk.screensAudited) std::cout << screen << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextFitScene,
    ::testing::Combine(::testing::ValuesIn(Corvane::Data::TableLanguages),
                       ::testing::Values(Progress::Fresh, Progress::Collected)),
    [](const ::testing::TestParamInfo<std::tuple<Languages, Progress>>& info) {
        return std::string(Corvane::Data::LanguageCode(std::get<0>(info.param))) +
               (std::get<1>(info.param) == Progress::Collected ? "_Collected" : "_Fresh");
    });

}  // namespace
