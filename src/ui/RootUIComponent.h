#pragma once
// The root of the main scene: it starts the game (the shared presentation services, the
// default font, the loading screen while the tables are read), and it owns the scene flow:
// the game-screen entry that every way into play goes through (the first tap, a death, an
// ending, a checkpoint, a cloud load, the test console), the prologue's hand-over, the
// language restart, the review request after the first endings with its store page and
// support mail, and the safe area of the screen's panels.
//
// The screens are prefabs made under the scene's main layer: the game screen
// (Layout/Prefabs/Game/GameScreen) below the loading screen (Layout/Prefabs/Loading/
// LoadingScreen).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Component.h"
#include "platform/app/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Event.h"
#include "tables/Languages.h"
#include "tables/TableLoad.h"

namespace Corvane::UI {

class GameUIComponent;
class LoadingUIComponent;

class RootUIComponent : public Platform::Component {
public:
    enum class ReviewRequestStep : std::int32_t { Step1 = 0, Step2 = 1, Step3 = 2 };

    // The subject of the support mail and the text before the device facts in its body.
    static constexpr const char* MailSubject = "[Lanternfall] Review";
    static constexpr const char* MailBodyStart = "\n\n\n\n\n*****\nDevice: ";

    // Makes both screens from their prefabs; nothing starts until Start().
    explicit RootUIComponent(Platform::Scene& scene);
    ~RootUIComponent() override;

    // NullReference "Cannot find RootUIComponent from the Main Scene" when there is none.
    static RootUIComponent& Get();

    LoadingUIComponent* loadingUIComponent = nullptr;
    GameUIComponent* gameUIComponent = nullptr;
    // The current language's default font (also in CommonData::defaultFont).
    std::string defaultFont;
    TableLoad* tableLoadComponent = nullptr;

    // The start-up: saves converted to their plain form, then SetupComponent.
    void Start();
    // The default font, the popups and toasts, the loading screen, and the read of every
    // table but the chat script, in the player's language.
    void SetupComponent();

    // The one way into play: fades out, then (after the review request, when asked for) sets
    // the game screen up from the autosave and the current chapter, and fades in to the
    // prologue or the chat.
    void MoveToGameUI(bool showReviewMessage);
    // The player tapped through the prologue: fade out, release it, fade in, start the chat.
    void OnPrologueDisplayComplete();
    // After a confirmed language change: back to the loading screen with the new strings.
    void ResetLanguageTablesAndRestart();
    void ShowReviewMessage(ReviewRequestStep step);
    // The game's page in the store (on a desktop, the store's web page for it).
    void OpenStoreReviewPage();
    // A mail to the support address with the device facts below a marker line.
    void SendMail();
    // Percent-encodes for a URL query, with blanks as "%20" (a mail program shows "+").
    static std::string EscapeUrl(std::string_view text);
    // The mailto: address SendMail opens, from its parts.
    static std::string MailUrl(const std::string& address, const std::string& deviceModel,
                               const std::string& operatingSystem, const std::string& version,
                               const std::string& buildCode, const std::string& revision);
    void DoSetDefaultFont();
    // Every safe-area panel below the root, hidden ones too, with this bottom padding.
    void UpdateSafeAreaController(float bottomPadding);

    // The font resource of a language, and the text locale that picks its regional glyphs and
    // line breaks.
    static const char* DefaultFontOf(Data::Languages language);
    static const char* TextLocaleOf(Data::Languages language);

    // A full-screen story screen was shown ("prologue", "death", "dream", "end", "credits",
    // "review"), for the autoplay's transcript and tests.
    void NotifyScreenShown(const std::string& name) { onScreenShown.Invoke(name); }
    Platform::Event<const std::string&> onScreenShown;
    // The game-screen entry could not read the chapter (the chat id it stopped at, and why).
    Platform::Event<std::int32_t, const std::string&> onEntryFailed;

private:
    void RunEntrySteps();
    void OnTableDataLoadCompleteWhenMovingToGameUI();
    void StartLoadingScreen(bool languageOnly);
    void EntryFailed(const std::string& reason);
    Platform::Routine WatchChapterLoad();

    Platform::Scene& _scene;
    std::unique_ptr<TableLoad> _tableLoad;
    std::unique_ptr<GameUIComponent> _game;
    std::unique_ptr<LoadingUIComponent> _loading;
    Platform::RoutineRunner _runner;
    bool _chapterLoading = false;

    static inline Platform::CachedComponent<RootUIComponent> _component;
};

}  // namespace Corvane::UI
