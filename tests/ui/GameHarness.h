#pragma once
// Boots the whole game headless in one call, as the program does: the built prefabs and fonts
// with the starter story's tables (tests/fixtures), a fresh data directory, reads and loads
// that complete at once, and every link the game opens recorded instead of opened.
//
//     UiTesting::GameHarness game;
//     ASSERT_TRUE(game.StartIntoGame());   // or step by step: Start, RunUntilReady,
//                                          // TapLoading, RunUntilStarted
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatUIComponent.h"
#include "platform/app/Screen.h"
#include "support/SceneDriver.h"
#include "support/TempDirectory.h"
#include "tables/Languages.h"
#include "ui/GameScene.h"
#include "ui/GameUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/RootUIComponent.h"

namespace UiTesting {

struct GameHarnessOptions {
    // The simulated notch, in canvas units (written as the setting); none by default.
    Platform::ScreenInsets notch;
    // The player's language; the device's (English here) when not given.
    std::optional<Corvane::Data::Languages> language = Corvane::Data::Languages::ENG;
    // The autosave's chat id before the game starts (a fresh game when not given).
    std::optional<std::int32_t> savedChatId;
    // The asset folder to play (a fixture story's); the starter story's when not given.
    std::optional<std::filesystem::path> assets;
};

class GameHarness {
    struct Registries {
        Registries();
        ~Registries();
    } _registries;
    Platform::Testing::TempDirectory _dataDirectory{"game"};

public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Platform::Testing::SceneDriver& Driver() { return *_driver; }
    Platform::Scene& Scene() { return _driver->Scene(); }
    Corvane::UI::RootUIComponent& Root() { return _game->Root(); }
    Corvane::UI::GameUIComponent& Game() { return *Root().gameUIComponent; }
    Corvane::UI::LoadingUIComponent& Loading() { return *Root().loadingUIComponent; }
    Corvane::UI::ChatUIComponent& Chat() { return *Game().chatUIComponent; }
    const std::filesystem::path& DataDirectory() const { return _dataDirectory.Path(); }

    // The start-up, as the program runs it.
    void Start();
    // Until the loading screen takes a tap.
    bool RunUntilReady(double maxSeconds = 30);
    void TapLoading();
    // Until StartGame has run, tapping through a prologue page on the way.
    bool RunUntilStarted(double maxSeconds = 30);
    // The four steps into play as a player takes them; false when the loading screen never
    // takes its tap or the game never starts.
    bool StartIntoGame();
    // Until the chat has no routine left (ended, halted, or waiting for an answer).
    bool RunUntilChatIdle(double maxSeconds = 120);
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 30) {
        return _driver->RunUntil(predicate, maxSeconds);
    }

    // A new scene from what is saved, as the program's next start: the old scene goes, every
    // state kept in memory is forgotten, the data directory stays.
    void Restart();

    // The links the game asked the system to open, in order (waits a moment for them).
    std::vector<std::string> OpenedUrls(std::size_t atLeast = 0);

    // What the game did, in order, since the harness (or the last Restart) started.
    int gameStarts = 0;
    std::vector<std::int32_t> presented;
    std::vector<std::string> screens;
    std::vector<std::string> logLines;

private:
    void Boot();
    void Listen();

    GameHarnessOptions _options;
    std::unique_ptr<Platform::Testing::SceneDriver> _driver;
    std::unique_ptr<Corvane::UI::GameScene> _game;
};

}  // namespace UiTesting
