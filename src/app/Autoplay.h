#pragma once
// Plays the game as a player would, on the manual clock and as fast as the machine allows:
// the start-up, the tap on the loading screen (and through a prologue page), the game screen
// and the chat; at each choice the next answer of a list, then random ones from a seed. It
// writes what happens to a transcript and ends when the story's run ends, when a choice has
// no answer to take, or after a number of nodes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Transcript.h"
#include "platform/app/Scene.h"

class ChatData;

namespace Corvane::UI {
class GameScene;
}

namespace App {

struct AutoplayOptions {
    // The button to tap at each choice (0 is the top one), in order.
    std::vector<int> answers;
    // Once the list is used up: random buttons (and random links) from this seed; without
    // one the autoplay stops at the choice.
    std::optional<std::uint64_t> seed;
    std::size_t nodeLimit = 10000;
};

class Autoplay {
public:
    Autoplay(Corvane::UI::GameScene& game, Transcript& transcript, AutoplayOptions options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Starts the game and plays until an end; the end is written and returned
    // ("no next node", "focused node", "story error: ...", "node limit",
    // "choice without answer").
    std::string Run();
    // The two halves of Run: the start-up up to the moment the story starts (the loading
    // screen tapped, a prologue tapped through); false when it ended before (the end is
    // written then). Then the story until its end.
    bool StartUp();
    std::string Play();
    // Quits as a player would: focus lost and quit, so the autosave runs.
    void Quit();

    bool EndedInStoryError() const { return _storyError.has_value(); }
    // Nodes presented and answers taken.
    std::size_t Nodes() const { return _nodes; }
    std::size_t Answers() const { return _answers; }

private:
    bool ReachLoadingScreenReady();
    void TapNode(const Platform::Node& node);
    // What the game waits for now, if the autoplay should act or stop.
    std::optional<std::string> Step();
    std::optional<std::string> AnswerChoice(std::int32_t choiceId);
    void OnNodePresented(std::int32_t nodeId);
    void WriteNewEntries(const ChatData* presented);
    bool AtChoice() const;

    Corvane::UI::GameScene& _game;
    Platform::Scene& _scene;
    Transcript& _transcript;
    AutoplayOptions _options;
    std::size_t _nextAnswer = 0;
    std::size_t _seen = 0;
    std::size_t _nodes = 0;
    std::size_t _answers = 0;
    bool _started = false;
    bool _prologueShown = false;
    std::optional<std::string> _end;
    std::optional<std::string> _storyError;
    std::vector<std::pair<void*, int>> _listeners;
    int _nodeListener = 0;
    int _commandListener = 0;
    int _errorListener = 0;
    int _screenListener = 0;
    int _startListener = 0;
};

}  // namespace App
