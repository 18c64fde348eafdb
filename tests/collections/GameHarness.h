#pragma once
// The whole game booted headless on the starter story (tests/fixtures), as a player meets
// it: start-up, the loading screen, the tap, the game screen with its collection tabs, the
// chat. Reads and loads complete on the frame that asked, saves go to a fresh directory of the
// harness's own, and every registry starts empty and is emptied again at the end.
//
//     CollectionTesting::GameHarness game;
//     game.Enter();                       // the chat runs from the autosave (a new game)
//     game.PlayUntilChoice();             // 10000800, the first choice
//     game.Answer(0);
//     game.SwitchTab(ICollectionHost::TimelineTab);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/SceneDriver.h"
#include "support/TempDirectory.h"

namespace Corvane::UI {
class ChatUIComponent;
class GameScene;
class GameUIComponent;
class RootUIComponent;
}  // namespace Corvane::UI

namespace Corvane::Utility {
class PopupMessage;
}

namespace CollectionTesting {

class GameHarness {
    struct Registries {
        Registries();
        ~Registries();
    } _registries;

public:
    // A fresh data directory; with `dataDirectory`, that one (a second run of the game on the
    // saves of a first).
    GameHarness();
    explicit GameHarness(const std::filesystem::path& dataDirectory);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    std::vector<std::string> logLines;

private:
    struct LogCapture {
        explicit LogCapture(std::vector<std::string>& lines);
        ~LogCapture();
        Platform::Log::Sink previous;
    } _logCapture{logLines};
    std::unique_ptr<Platform::Testing::TempDirectory> _ownDirectory;
    std::filesystem::path _dataDirectory;

public:
    Platform::Testing::SceneDriver driver;

    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
    Corvane::UI::GameScene& Scene() const { return *_game; }
    Corvane::UI::RootUIComponent& Root() const;
    Corvane::UI::GameUIComponent& Game() const;
    Corvane::UI::ChatUIComponent& Chat() const;

    // Start-up to the game screen with its story started (StartGame has run).
    void Enter();
    // Runs until the game screen has been entered again and its story started (after a
    // checkpoint restart, a death, ...); whether it got there.
    bool RunUntilEntered(double maxSeconds = 30);
    // The chat id the story started at on the last entry (the node StartGame presented first).
    std::int32_t IdAtLastStart() const { return _idAtStart; }
    // Runs the story until it waits for an answer (true) or stops otherwise (false).
    bool PlayUntilChoice(double maxSeconds = 120);
    // Takes answer `button` of the choice shown (0 is the top button).
    void Answer(int button);
    // Runs until the chat has no routine left.
    bool RunUntilChatIdle(double maxSeconds = 120);
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds = 30) {
        return driver.RunUntil(predicate, maxSeconds);
    }
    // Slides to a tab and runs until the slide has ended.
    void SwitchTab(std::int32_t tabUIType);
    // The front-most popup while one is open, else null.
    Corvane::Utility::PopupMessage* OpenPopup() const;
    // Presses button `index` of the front-most popup (0 is the first); false without one.
    bool PressPopupButton(std::size_t index);
    bool Logged(const std::string& text) const;
    // Draws the frame and writes it for a person to look at (build/<preset>/tests/<name>.png).
    void SaveScreenshot(const std::string& name);

private:
    void Boot();

    std::unique_ptr<Corvane::UI::GameScene> _game;
    int _starts = 0;
    std::int32_t _idAtStart = 0;
    int _startListener = 0;
    int _screenListener = 0;
    bool _prologueShown = false;
};

}  // namespace CollectionTesting
