/*
 * Plays the game by itself and writes what happens to a transcript. Listeners set up in the
 * constructor note nodes, commands, errors and screens as the game reports them, while Step looks
 * at the state they leave and does at most one thing: tap, answer a choice, wait, or give a reason
 * to stop. Run starts the game through StartUp and then calls Play, whose loop alternates Step
 * with one frame of the scene. The flag _started says whether the game screen is in play, and
 * _seen how much of the chat log has been written.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "chat/ChatNodes.h"
#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatText.h"
#include "collections/CollectionTour.h"
#include "collections/ICollectionHost.h"
#include "platform/device/Device.h"
#include "presentation/PopupMessage.h"
#include "presentation/PopupMessageUtility.h"
#include "state/DataManager.h"
#include "tables/Table.h"
#include "tables/TagManager.h"
#include "ui/AutoplayScreen.h"
#include "ui/GameScene.h"
#include "ui/GameUIComponent.h"
#include "ui/LoadingUIComponent.h"
#include "ui/RootUIComponent.h"

namespace App {

namespace {

using Corvane::UI::ChatUIComponent;
using Corvane::UI::CollectionTour;
using Corvane::UI::GameUIComponent;
using Corvane::UI::ICollectionHost;
using Corvane::UI::RootUIComponent;
using NodeType = TagManager::Table::Tag::NodeType;
using Tag = TagManager::Table::Tag;
namespace ChatText = Corvane::UIExtension::ChatUIComponentExtension;

// Engine time the start-up may take to reach the tap prompt.
constexpr double StartUpLimitSeconds = 600.0;

bool IsChoice(std::int32_t type) {
    return type == static_cast<std::int32_t>(NodeType::Select) ||
           type == static_cast<std::int32_t>(NodeType::Select3) ||
           type == static_cast<std::int32_t>(NodeType::Select4);
}

// Any type other than Select3 and Select4 counts as two buttons, so this is meaningful for choices
// alone.
int ButtonCount(const ChatData& node) {
    if (node.type == static_cast<std::int32_t>(NodeType::Select3)) return 3;
    if (node.type == static_cast<std::int32_t>(NodeType::Select4)) return 4;
    return 2;
}

// Null means that the node opens none of the popovers the transcript notes.
const char* PopoverOf(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::Monolog:
            return "monolog";
        case NodeType::Image_ForcePopup:
            return "image";
        case NodeType::Animation:
            return "animation";
        default:
            return nullptr;
    }
}

// A choice as its cell shows it: its answers, one a line.
std::string ChoiceText(const ChatData& node) {
    const ChatLanguage* text = ::Table::ChatLanguage.Find(node.num);
    if (!text) return {};
    std::string joined;
    for (const std::string& answer : ChatText::SplitAnswers(text->content)) {
        if (!joined.empty()) joined += '\n';
        joined += answer;
    }
    return joined;
}

// The view points into the Language table's own text, so it must not outlive that row. A name code
// of 0 and a code without a row both give an empty speaker.
std::string_view SpeakerOf(const ChatData& node) {
    if (node.nameCode == 0) return {};
    const Language* name = ::Table::Language.Find(node.nameCode);
    return name ? std::string_view(name->content) : std::string_view();
}

ChatUIComponent& Chat() {
    return *RootUIComponent::Get().gameUIComponent->chatUIComponent;
}

// The front-most popup that is still open, or null.
Corvane::Utility::PopupMessage* OpenPopup() {
    return Corvane::Utility::PopupMessageUtility::Get().FrontMostOpen();
}

}  // namespace

Autoplay::Autoplay(Corvane::UI::GameScene& game, Transcript& transcript, AutoplayOptions options)
    : _game(game), _scene(game.Scene()), _transcript(transcript), _options(std::move(options)) {
    // Seeding comes before any play, so the random picks made later follow from the seed.
    if (_options.seed) Platform::Device::SeedRandom(*_options.seed);
    RootUIComponent& root = game.Root();
    ChatUIComponent& chat = *root.gameUIComponent->chatUIComponent;
    _nodeListener =
        chat.onNodePresented.AddListener([this](std::int32_t id) { OnNodePresented(id); });
    _commandListener = chat.onCommandExecuted.AddListener(
        [this](std::int32_t id, std::int32_t command, std::int32_t parameter,
               const std::string& value) {
            _transcript.Command(id, Tag::Name(Tag::CommandNames, command),
                                Tag::Name(Tag::ParameterNames, parameter), value);
        });
    _errorListener =
        chat.onStoryError.AddListener([this](std::int32_t id, const std::string& reason) {
            // The first error is kept, as later ones may just follow from it; Step ends the run
            // with it.
            if (!_storyError) _storyError = "node " + std::to_string(id) + ": " + reason;
        });
    _screenListener = root.onScreenShown.AddListener([this](const std::string& name) {
        if (name == "review") _reviewAsked = true;
        _transcript.Screen(name);
    });
    // The pointer is kept for comparison with the front-most open popup and is never followed
    // itself, so it does no harm once the window is gone.
    _gameLinkListener =
        Corvane::Utility::PopupMessageUtility::Get().onGameLinkWindowShown.AddListener(
            [this](Corvane::Utility::PopupMessage& window) { _gameLinkWindow = &window; });
    _startListener = root.gameUIComponent->onGameStarted.AddListener([this] {
        // What the autosave brought back was shown before; only what comes now is new.
        _started = true;
        _reviewAsked = false;
        _seen = Chat().data.size();
        // Back at the reset node of a death, a dream or an ending: the playthrough is whole,
        // unless it goes on into what this run has not played.
        if (!_leftStoryScreen) return;
        _leftStoryScreen = false;
        // When playing through chapters, a return to a node not yet presented in this run counts
        // as new story and play goes on; a known node ends it. Without that option any return from
        // a story screen ends it.
        if (!_options.throughChapters || _presented.contains(Corvane::Utility::DataManager::Id))
            _backAtResetNode = true;
    });
}

// The listeners capture this, so they must be gone before the object is. The game, its root and
// the popup utility therefore have to outlive the autoplay.
Autoplay::~Autoplay() {
    RootUIComponent& root = _game.Root();
    ChatUIComponent& chat = *root.gameUIComponent->chatUIComponent;
    chat.onNodePresented.RemoveListener(_nodeListener);
    chat.onCommandExecuted.RemoveListener(_commandListener);
    chat.onStoryError.RemoveListener(_errorListener);
    root.onScreenShown.RemoveListener(_screenListener);
    root.gameUIComponent->onGameStarted.RemoveListener(_startListener);
    Corvane::Utility::PopupMessageUtility::Get().onGameLinkWindowShown.RemoveListener(
        _gameLinkListener);
}

// The node count feeds the node limit and the stall check, and the set of presented ids tells the
// start listener whether a reset node is new. A node missing from the table is still counted.
void Autoplay::OnNodePresented(std::int32_t nodeId) {
    ++_nodes;
    _presented.insert(nodeId);
    const ChatData* node = ::Table::ChatData.Find(nodeId);
    if (node) {
        if (const char* popover = PopoverOf(node->type)) _transcript.Popover(nodeId, popover);
    }
    WriteNewEntries(node);
}

void Autoplay::WriteNewEntries(const ChatData* presented) {
    const std::vector<Corvane::Data::SavedChatData>& log = Chat().data;
    // Entries before _seen are written, those from it on are not. With _seen at 3 and five entries
    // in the log, entries 3 and 4 are written and _seen ends at 5.
    for (; _seen < log.size(); ++_seen) {
        const Corvane::Data::SavedChatData& entry = log[_seen];
        // New entries are nearly always the presented node's own (its name and its message).
        const ChatData* node =
            presented && presented->num == entry.id ? presented : ::Table::ChatData.Find(entry.id);
        // An entry without a table row is passed over for good, since _seen still moves past it.
        if (!node) continue;
        const std::string_view speaker = SpeakerOf(*node);
        if (entry.isNameCell) {
            _transcript.Entry(entry.id, true, speaker, speaker);
        } else if (IsChoice(node->type)) {
            _transcript.Entry(entry.id, false, speaker, ChoiceText(*node));
        } else {
            const ChatLanguage* text = ::Table::ChatLanguage.Find(node->num);
            _transcript.ChatEntry(entry.id, speaker, text ? std::string_view(text->content) : "");
        }
    }
}

// Tapping goes by position, so a cross-promotion window lying over the target would take the tap;
// it is closed first.
void Autoplay::TapNode(const Platform::Node& node) {
    CloseGameLinkWindowOver(node);
    TapAt(node);
}

// Acts if the front-most popup is the cross-promotion window and the target lies outside it. A
// target within the window, found by walking up its parents, is meant to be tapped, so the window
// stays.
void Autoplay::CloseGameLinkWindowOver(const Platform::Node& node) {
    Corvane::Utility::PopupMessage* window = OpenPopup();
    if (!window || window != _gameLinkWindow || window->buttons.empty()) return;
    for (const Platform::Node* up = &node; up; up = up->Parent())
        if (up == window) return;
    TapPopupButton(*window, 0);
}

// The texts are written before the tap, while the popup still shows them. The caller makes sure
// the button exists. The tap goes through TapAt, because TapNode would look for a window to close
// again.
void Autoplay::TapPopupButton(Corvane::Utility::PopupMessage& popup, std::size_t button) {
    Corvane::UIExtension::Button& tapped = *popup.buttons[button];
    _transcript.Popup(popup.mainText ? popup.mainText->String() : std::string(),
                      tapped.text ? tapped.text->String() : std::string());
    TapAt(tapped);
}

// Press and release fall in separate frames, so the scene gets to run between them. On a canvas
// 1920 high, a centre at y 300 is tapped at 1920 - 300 = 1620 from the top.
void Autoplay::TapAt(const Platform::Node& node) {
    const Platform::Rect rect = node.CanvasRect();
    const Platform::Vec2 centre = rect.Center();
    // Pointer input is screen space: y runs down from the canvas' top.
    const Platform::Vec2 screen{centre.x, _scene.Root().Height() - centre.y};
    _scene.PointerDown(screen);
    _scene.RunFrames(1);
    _scene.PointerUp(screen);
    _scene.RunFrames(1);
}

// The wait ends on a ready screen, a table error or the time limit. A table error is kept as the
// story error; a plain timeout returns false without one, and StartUp then supplies the text.
bool Autoplay::ReachLoadingScreenReady() {
    Corvane::UI::LoadingUIComponent& loading = *_game.Root().loadingUIComponent;
    const TableLoad& tables = *_game.Root().tableLoadComponent;
    _scene.RunUntil([&] { return loading.IsInteractable() || !tables.LastError().empty(); },
                    StartUpLimitSeconds);
    if (!tables.LastError().empty()) {
        _storyError = tables.LastError();
        return false;
    }
    return loading.IsInteractable();
}

// The last log entry has to be a choice and also the node the saved state stands at; a choice that
// play has already moved on from does not count.
bool Autoplay::AtChoice() const {
    const ChatUIComponent& chat = Chat();
    if (chat.data.empty()) return false;
    const ChatData* node = ::Table::ChatData.Find(chat.data.back().id);
    return node && IsChoice(node->type) && node->num == Corvane::Utility::DataManager::Id;
}

// Sources are tried in order: the answers given in the options, the aim, a button not yet taken,
// then chance if there is a seed. Returns nothing once answered, or the reason to stop when no
// source has a button.
std::optional<std::string> Autoplay::AnswerChoice(std::int32_t choiceId) {
    const ChatData& node = ::Table::ChatData[choiceId];
    const int buttons = ButtonCount(node);
    int button = -1;
    if (_nextAnswer < _options.answers.size()) {
        button = _options.answers[_nextAnswer++];
        // Buttons count from 0, so for a Select3 the answer 2 is the last one and 3 is refused.
        if (button >= buttons) {
            std::fprintf(stderr, "lanternfall: answer %d at node %d: the choice has %d buttons\n",
                         button, choiceId, buttons);
            return "choice without answer";
        }
    } else if (const std::optional<int> aimed = AimedButton(node, buttons)) {
        button = *aimed;
    } else if (const std::optional<int> untaken = UntakenButton(choiceId, buttons)) {
        button = *untaken;
    } else if (_options.seed) {
        button = Platform::Device::RandomRange(0, buttons);
    } else {
        return "choice without answer";
    }
    const ChatLanguage* text = ::Table::ChatLanguage.Find(choiceId);
    std::vector<std::string> answers;
    if (text) answers = ChatText::SplitAnswers(text->content);
    // Noted whichever source picked the button, so that UntakenButton passes it over at the next
    // meeting of this choice.
    _options.taken.emplace(choiceId, button);
    // The text may hold fewer answers than the choice has buttons; the transcript then gets an
    // empty one.
    _transcript.Answer(choiceId, button,
                       button < static_cast<int>(answers.size()) ? answers[button] : std::string());
    ++_answers;
    // The choice entry leaves the log as the answer is taken; what follows it is new.
    ChatUIComponent& chat = Chat();
    // With eight entries, all written, _seen steps back from 8 to 7, the index the next entry will
    // take. Without this that entry would be missed.
    if (_seen > 0 && _seen == chat.data.size()) --_seen;
    const bool twoAnswers = node.type == static_cast<std::int32_t>(NodeType::Select);
    // The answer is not tapped but handed straight to the story. Two-answer choices use 0 and 1,
    // the larger ones start at 2: button 1 of a Select3 becomes 3.
    chat.Runner().Start(chat.ContinueToNextId(twoAnswers ? button : 2 + button));
    return std::nullopt;
}

// Picks among the answers that StoryTools ranks nearest to the aim in the present story state.
// Nothing comes back without an aim or when no ranked answer has a button, and AnswerChoice then
// tries its next source.
std::optional<int> Autoplay::AimedButton(const ChatData& choice, int buttons) {
    if (!_options.aim) return std::nullopt;
    using Corvane::Utility::DataManager;
    using Parameter = Tag::Parameter;
    // The state is read through callbacks, so the saved data is not copied here. Conditions on
    // parameters other than the four listed count as met.
    const StoryTools::StoryState now(
        [](std::int32_t character) { return DataManager::GetCharacterStat(character); },
        [](std::int32_t parameter, std::int32_t id) {
            switch (static_cast<Parameter>(parameter)) {
                case Parameter::Event:
                    return DataManager::GetEventContains(id);
                case Parameter::Achievement:
                    return DataManager::GetAchievementState(id);
                case Parameter::History:
                    return DataManager::GetHistoryState(id);
                case Parameter::Route:
                    return DataManager::GetRouteState(id);
                default:
                    return true;
            }
        });
    std::vector<int> nearest = StoryTools::PreferredAnswers(
        *_options.aim, [](std::int32_t id) { return ::Table::ChatData.Find(id); }, now, choice);
    std::erase_if(nearest, [&](int button) { return button >= buttons; });
    if (nearest.empty()) return std::nullopt;
    // The aim's answer for this meeting of the choice, when it comes as near as any.
    const std::size_t meeting = static_cast<std::size_t>(_aimedAt[choice.num]++);
    const auto way = _options.aim->answers.find(choice.num);
    if (way != _options.aim->answers.end() && meeting < way->second.size()) {
        // The aim lists answers from 1, buttons count from 0: a listed 2 is button 1. It is used
        // just when it is among the nearest.
        const int button = way->second[meeting] - 1;
        if (std::find(nearest.begin(), nearest.end(), button) != nearest.end()) return button;
    }
    if (const std::optional<int> untaken = UntakenButton(choice.num, buttons, &nearest))
        return untaken;
    if (!_options.seed) return nearest.front();
    return nearest[static_cast<std::size_t>(
        Platform::Device::RandomRange(0, static_cast<int>(nearest.size())))];
}

// A null among means that all buttons are open to the pick; otherwise buttons outside the list are
// left out. Nothing comes back when the option is off or the allowed buttons have all been taken.
std::optional<int> Autoplay::UntakenButton(std::int32_t choiceId, int buttons,
                                           const std::vector<int>* among) {
    if (!_options.untakenFirst) return std::nullopt;
    std::vector<int> untaken;
    for (int button = 0; button < buttons; ++button) {
        if (among && std::find(among->begin(), among->end(), button) == among->end()) continue;
        if (!_options.taken.contains({choiceId, button})) untaken.push_back(button);
    }
    if (untaken.empty()) return std::nullopt;
    // With a seed, which of the untaken ones varies from run to run as the seed does.
    if (!_options.seed) return untaken.front();
    return untaken[static_cast<std::size_t>(
        Platform::Device::RandomRange(0, static_cast<int>(untaken.size())))];
}

// Returns a reason to stop, or nothing when the caller should run a frame and ask again. The order
// matters: errors and the limit come first, then screens that cover the chat, and the chat itself
// is looked at last.
std::optional<std::string> Autoplay::Step() {
    if (_storyError) return "story error: " + *_storyError;
    if (_nodes >= _options.nodeLimit) return std::string("node limit");
    // The review request comes between a dream's end screen and the game screen, while the
    // end screen still holds play.
    if (_reviewAsked && DeclineReviewRequest()) return std::nullopt;
    // A story screen (death, end, credits, prologue) holds play: tap it on as a player would,
    // once it takes the tap; play resumes when the game screen starts again.
    for (Corvane::UI::IAutoplayScreen* screen : _game.Root().gameUIComponent->AutoplayScreens()) {
        if (!screen->AutoplayHolds()) continue;
        // Cleared even while the screen takes no tap yet, so the chat checks below stay off until
        // the game screen reports its start again.
        _started = false;
        if (Platform::Node* target = screen->AutoplayTapTarget()) {
            const std::string name = screen->AutoplayName();
            const bool retry = name == "death" || name == "dream";
            // Marks that the next game start is a return to a reset node. Endings always do; a
            // death or a dream does unless the run is to go on to an ending, in which case play
            // simply resumes.
            if (name == "endings" || (retry && !_options.toEnding)) _leftStoryScreen = true;
            TapNode(*target);
        }
        return std::nullopt;
    }
    if (!_started) return std::nullopt;
    if (_backAtResetNode) return std::string("reset node");
    ChatUIComponent& chat = Chat();
    // While the chat's runner is busy the story is still moving, so neither a choice nor an end
    // can be judged yet.
    if (chat.Runner().Count() != 0) return std::nullopt;
    // A focused line holds the story until the player taps the chat: tap it on. (A node of a
    // kind the chat does not know holds it too, but has reported a story error above.)
    if (chat.IsHaltedAtNode()) {
        TapNode(chat.View());
        return std::nullopt;
    }
    if (AtChoice()) return AnswerChoice(chat.data.back().id);
    // Nothing is running, held or waiting for an answer, so the story has nowhere to go from here.
    return std::string("no next node");
}

// Each failing path sets _end and closes the transcript, which Run relies on when it returns
// *_end.
bool Autoplay::StartUp() {
    _game.Start();
    if (!ReachLoadingScreenReady()) {
        if (!_storyError) _storyError = "the tables did not finish loading";
        _end = "story error: " + *_storyError;
        _transcript.End(*_end);
        return false;
    }
    TapNode(_game.Root().loadingUIComponent->RectTransform());
    // Step already works here: it taps on screens that come before the game screen, such as the
    // prologue, and otherwise waits until the start listener sets _started.
    while (!_started) {
        if (auto reason = Step()) {
            _end = *reason;
            _transcript.End(*_end);
            return false;
        }
        _scene.RunFrames(1);
    }
    return true;
}

// True means the request is being dealt with and Step should wait; false, when no popup with two
// buttons is open, lets Step go on. The flag _reviewAsked stays set until the game starts again.
bool Autoplay::DeclineReviewRequest() {
    Corvane::Utility::PopupMessage* popup = OpenPopup();
    if (!popup || popup->buttons.size() < 2) return false;
    // Tapped already: it closes at the end of the frame.
    if (popup == _answeredPopup) return true;
    _answeredPopup = popup;
    TapPopupButton(*popup, 1);
    return true;
}

// A tab already open is not tapped. The result is read from the selected tab after the switch,
// since the tap may have had no effect.
bool Autoplay::OpenTab(std::int32_t tabUIType) {
    GameUIComponent& game = *_game.Root().gameUIComponent;
    if (game.currentSelectedTabUI != tabUIType) {
        TapNode(game.TabButtonAt(tabUIType));
        _scene.RunUntil([&] { return !game.IsSwitchingTabs(); }, 5);
    }
    return game.currentSelectedTabUI == tabUIType;
}

void Autoplay::VisitTabs() {
    for (const std::string& name : _options.visits) {
        // Names that match no tab are skipped, whereas a tab that does not open ends the visits
        // altogether.
        const std::optional<std::int32_t> tab = CollectionTour::TabOf(name);
        if (!tab) continue;
        if (!OpenTab(*tab)) {
            std::fprintf(
                stderr, "lanternfall: cannot visit the %s tab: the game screen takes no taps now\n",
                name.c_str());
            return;
        }
        _transcript.Visit(name);
        for (const CollectionTour::Entry& entry : CollectionTour::ShownEntries(*tab))
            _transcript.Shown(name, entry.record, entry.state, entry.text);
        // Left as a player leaves it: that is when the timeline forgets what it showed as new.
        OpenTab(ICollectionHost::ChatTab);
    }
}

// An empty refusal text means success. Returns nothing when play can go on, or the reason to end
// the run.
std::optional<std::string> Autoplay::RestartFromCheckpoint(std::int32_t record) {
    // A player finds the checkpoint on the timeline.
    std::string refused;
    if (!OpenTab(ICollectionHost::TimelineTab))
        refused = "the game screen takes no taps now";
    else
        refused = CollectionTour::RestartFromCheckpoint(record);
    if (!refused.empty()) {
        std::fprintf(stderr, "lanternfall: no restart from timeline record %d: %s\n", record,
                     refused.c_str());
        return std::string("checkpoint refused");
    }
    _transcript.Restart(record, Corvane::Utility::DataManager::Id);
    // Play starts afresh at the checkpoint: what comes after the next entry is a new part.
    _started = false;
    // With this cleared, the start that follows the restart is not taken for a return to a reset
    // node, which would end the new part at once.
    _leftStoryScreen = false;
    _backAtResetNode = false;
    return std::nullopt;
}

// Once the run has ended, a further call returns the same reason without playing or writing again.
// A story error skips both the tab visits and the restart.
std::string Autoplay::Play() {
    if (_end) return *_end;
    std::string reason = PlayUntilStopped();
    if (_options.checkpoint && !_storyError) {
        VisitTabs();
        _transcript.Pause(reason);
        const std::optional<std::string> refused = RestartFromCheckpoint(*_options.checkpoint);
        // A refused restart becomes the reason of the whole run; otherwise the second part's own
        // reason replaces the first, which the transcript holds as the pause.
        reason = refused ? *refused : PlayUntilStopped();
    }
    if (!_storyError) VisitTabs();
    _end = reason;
    _transcript.End(*_end);
    return *_end;
}

std::string Autoplay::PlayUntilStopped() {
    // Something the autoplay cannot answer (a popup of its own, a page that never takes a
    // tap) would hold it for ever: after this long with no node and no answer, it ends there.
    constexpr int StalledFrames = 120 * 60;
    // Counts frames without progress, up to 120 * 60 = 7200. A new node or answer sets it back to
    // 0; a tap alone does not, so tapping a dead page for ever still ends.
    int still = 0;
    std::size_t progress = _nodes + _answers;
    while (true) {
        if (auto reason = Step()) return *reason;
        _scene.RunFrames(1);
        if (_nodes + _answers != progress) {
            progress = _nodes + _answers;
            still = 0;
        } else if (++still >= StalledFrames) {
            return "screen waits for a tap";
        }
    }
}

std::string Autoplay::Run() {
    if (!StartUp()) return *_end;
    return Play();
}

void Autoplay::Quit() {
    _scene.Quit();
}

}  // namespace App
