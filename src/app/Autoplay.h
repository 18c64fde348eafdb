#pragma once
// Plays the game as a player would, on the manual clock and as fast as the machine allows:
// the start-up, the tap on the loading screen (and through a prologue page), the game screen
// and the chat; at each choice the next answer of a list, then random ones from a seed. It
// writes what happens to a transcript and ends when the story's run ends, when a choice has
// no answer to take, or after a number of nodes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Transcript.h"
#include "platform/app/Scene.h"
#include "story/Aim.h"

class ChatData;

namespace Corvane::UI {
class GameScene;
}

namespace Corvane::Utility {
class PopupMessage;
}

namespace App {

struct AutoplayOptions {
    // The button to tap at each choice (0 is the top one), in order.
    std::vector<int> answers;
    // Once the list is used up: random buttons (and random links) from this seed; without
    // one the autoplay stops at the choice.
    std::optional<std::uint64_t> seed;
    // Once the list is used up, answers not yet taken come first: (choice id, button) pairs
    // taken before, to which the run adds its own as it goes. The explorer fills this so every
    // run goes where no run has gone.
    bool untakenFirst = false;
    std::set<std::pair<std::int32_t, int>> taken;
    // Once the list is used up, the answers whose way comes nearest the aim's goals (see
    // story/Aim.h) come first; the aim's own answer for this meeting of the choice when it
    // comes as near as any; ties go to an untaken answer, then to the seed. The explorer
    // fills this to steer a run to a node the conditions kept out of the other runs.
    std::optional<StoryTools::Aim> aim;
    // Back in play after a death, a dream or an ending at a node this run has not shown yet
    // (a dream that opens the next chapter), the run goes on there as a player would; it ends
    // only where play comes back to a node it has shown. The explorer needs it to see the
    // chapters after the first.
    bool throughChapters = false;
    std::size_t nodeLimit = 10000;
    // Play on through deaths and dreams: play stops back at the reset node of an ending
    // only (else of whichever of the three comes first).
    bool toEnding = false;
    // Where play stops, these collection tabs are opened and read out (CollectionTour names),
    // then left for the chat again.
    std::vector<std::string> visits;
    // Where play first stops, the restart from this timeline record's checkpoint, and play
    // on from there.
    std::optional<std::int32_t> checkpoint;
};

class Autoplay {
public:
    Autoplay(Corvane::UI::GameScene& game, Transcript& transcript, AutoplayOptions options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Starts the game and plays until an end; the end is written and returned
    // ("no next node", "story error: ...", "node limit",
    // "choice without answer", "reset node": back in play after a death, a
    // dream or an ending, "checkpoint refused").
    std::string Run();
    // The two halves of Run: the start-up up to the moment the story starts (the loading
    // screen tapped, a prologue tapped through); false when it ended before (the end is
    // written then). Then the story until its end, with the tab visits and the checkpoint
    // restart the options ask for where it stops.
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
    // Taps the node's centre; the window of other games, when it is open over something
    // else, is closed first, as a player closes it to reach what lies below.
    void TapNode(const Platform::Node& node);
    void TapAt(const Platform::Node& node);
    void CloseGameLinkWindowOver(const Platform::Node& node);
    // Taps a popup's button, and writes the popup's message and the button's label.
    void TapPopupButton(Corvane::Utility::PopupMessage& popup, std::size_t button);
    // What the game waits for now, if the autoplay should act or stop.
    std::optional<std::string> Step();
    // The story until it stops; the reason, not yet written.
    std::string PlayUntilStopped();
    // Answers the review request's popup as a player who is not interested would: the
    // second (declining) button at each of its steps. False when no popup of it is open.
    bool DeclineReviewRequest();
    // Opens a collection tab by its button and waits for the slide; false when the game
    // screen did not go there (it takes no taps now).
    bool OpenTab(std::int32_t tabUIType);
    void VisitTabs();
    // The checkpoint restart of the options; the reason the run ends there when refused.
    std::optional<std::string> RestartFromCheckpoint(std::int32_t record);
    std::optional<std::string> AnswerChoice(std::int32_t choiceId);
    // The untaken button to take at a choice, if the options ask for one and one is left;
    // only among `among` when given.
    std::optional<int> UntakenButton(std::int32_t choiceId, int buttons,
                                     const std::vector<int>* among = nullptr);
    // The button the aim prefers at a choice, if the options give an aim.
    std::optional<int> AimedButton(const ChatData& choice, int buttons);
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
    std::set<std::int32_t> _presented;     // the nodes this run has shown
    std::map<std::int32_t, int> _aimedAt;  // the choices the aim has answered, how often
    bool _started = false;
    // A death, a dream or the board of endings was tapped through, and then play came back
    // at its reset node.
    bool _leftStoryScreen = false;
    bool _backAtResetNode = false;
    // The review request was shown and play has not started again since.
    bool _reviewAsked = false;
    const void* _answeredPopup = nullptr;
    // The last window of other games that opened (compared, never followed: it may be gone).
    const void* _gameLinkWindow = nullptr;
    int _gameLinkListener = 0;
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
