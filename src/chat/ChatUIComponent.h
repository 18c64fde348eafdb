#pragma once
// The chat tab, where the story runs: it walks the chat script node by node, shows each node
// as entries of the chat log (or in a pop-over), waits each node's delay (a tap shortens it),
// chooses the next node from the links and the conditions, runs the node's commands and goes
// on; at a choice it waits for the player's answer. It is also the data source of the chat
// list and lays the list out (name cells, cell templates, measured heights, bottom padding).
//
// All of the story's work runs as routines on the chat view's runner (Runner()): presenting a
// node starts the advance, the advance waits for each command in turn and then presents the
// next node. Cells and pop-overs start the advance and the answer routine on it:
//
//     chat.Runner().Start(chat.ContinueToNextId());             // an animation has ended
//     chat.Runner().Start(chat.ContinueToNextId(selectIndex));  // an answer was tapped
//
// The view is a node tree from the chat view prefab; the component finds its parts by name:
//   "List"        the chat list (RecyclingList)
//   "Background"  the chat background (RawImage)
//   "Popovers/AnimationPopover", "Popovers/ImagePopover", "Popovers/MonologPopover"
//                 the three pop-overs, when the tree has them
//   "Templates"   an inactive node that holds the cell templates
// The view's root takes the taps (a PushButton): a tap anywhere on the chat view shortens the
// wait in progress. The cell templates and the pop-overs are prefabs of their own, named in the
// view root's values (see ChatUIComponent.cpp, LoadTemplates); tests may fill the template
// arrays and pop-over pointers themselves before SetupComponent.
//
// A script that cannot go on (a node or link that does not exist, a value that does not parse,
// a template the node needs that is missing) stops the run where it is: the error is logged
// with the node and the reason, and onStoryError tells the game screen, so that the player is
// told instead of left before a silent chat.
#include <cstdint>
#include <string>
#include <vector>

#include "chat/cells/MeasuringCells.h"
#include "platform/routine/FrameLoop.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Event.h"
#include "platform/ui/ListCell.h"
#include "platform/ui/Node.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RecyclingList.h"
#include "presentation/TabUIComponent.h"
#include "state/SavedChatData.h"

class ChatData;

namespace Platform {
class NodeValues;
}

namespace Corvane::UIExtension::ChatUIComponentExtension {
class ChatCellView;
}

namespace Corvane::UI {

class PopoverUIComponent;

class ChatUIComponent : public TabUIComponent, public Platform::RecyclingListDataSource {
public:
    using ChatCellView = UIExtension::ChatUIComponentExtension::ChatCellView;

    // The resting bottom padding of the chat list and its top padding.
    static constexpr std::int32_t DefaultScrollerBottomPadding = 100;
    static constexpr std::int32_t ScrollerTopPadding = 150;

    // `view` is the chat view (the root of its prefab); the routines run on `loop`.
    ChatUIComponent(Platform::Node& view, Platform::FrameLoop& loop);
    ~ChatUIComponent() override;

    // The chat tab of the running scene; NullReference when it has none.
    static ChatUIComponent& Get();

    // ---- the parts, as the chat view's prefab gives them ----
    Platform::RecyclingList* scrollComponent = nullptr;
    Platform::RawImage* backgroundImage = nullptr;
    PopoverUIComponent* animationPopoverUIComponent = nullptr;
    PopoverUIComponent* imagePopoverUIComponent = nullptr;
    PopoverUIComponent* monologPopoverUIComponent = nullptr;
    // How much of a wait must have passed before a tap may end it, in seconds.
    float minimumTimeToSkip = 0.2f;
    // The chat log: what has been shown, in display order.
    std::vector<Data::SavedChatData> data;
    ChatCellView* blankCellViewTemplate = nullptr;
    std::vector<ChatCellView*> thumbnailCellTemplates;      // by node position
    std::vector<ChatCellView*> normalDialogCellTemplates;   // by node position
    std::vector<ChatCellView*> monologDialogCellTemplates;  // set up, never chosen by the list
    std::vector<ChatCellView*> animationCellTemplates;      // set up, never chosen by the list
    std::vector<ChatCellView*> selectCellTemplates;         // two, three, four answers
    std::vector<ChatCellView*> systemMessageCellTemplates;  // SystemMessage, SystemMessage2
    std::vector<ChatCellView*> imageCellTemplates;          // by node position
    std::vector<ChatCellView*> artifactCellTemplates;       // by node position

    // A script error stopped the run: the node it happened at and why (also logged).
    Platform::Event<std::int32_t, std::string> onStoryError;
    // A node was presented: its entries are in the log (or its pop-over is open), and its
    // advance has not started yet. For a transcript of the story.
    Platform::Event<std::int32_t> onNodePresented;
    // An action command of node `nodeId` is about to take effect (conditions and empty slots
    // are not told).
    Platform::Event<std::int32_t, std::int32_t, std::int32_t, const std::string&> onCommandExecuted;

    // ---- the tab ----
    // Empties the chat log, resets the list and the background, sets up every template and
    // the pop-overs. Called by the game screen at every entry.
    void SetupComponent() override;
    // Shown again: an advance held back while the tab was hidden goes on now.
    void OnComponentAppears() override;
    // Hidden or covered: what is in progress finishes, the next advance waits.
    void OnComponentDisappears() override;

    // ---- the run (routines; start them on Runner()) ----
    // Presents the node DataManager::Id; skipDelay leaves out its first wait.
    Platform::Routine ProcessChatData(bool skipDelay);
    // The advance: leaves the current node for the next one.
    Platform::Routine ContinueToNextId();
    // The answer routine: takes answer `selectIndex` of the current choice node (0 and 1 on a
    // two-answer choice, 2 + i for answer i of a three- or four-answer choice).
    Platform::Routine ContinueToNextId(std::int32_t selectIndex);
    // Executes one command slot.
    Platform::Routine ProcessCommand(std::int32_t command, std::int32_t parameter,
                                     std::string value);
    // The wait a tap can shorten, once minimumTimeToSkip of it has passed.
    Platform::Routine WaitForSeconds(float delay);

    // The condition test of one command slot; a slot that holds no condition holds.
    bool CheckCondition(std::int32_t command, std::int32_t parameter, const std::string& value);

    // The tap handler: a tap anywhere on the chat view.
    void OnPointerClick();

    Platform::RoutineRunner& Runner() { return _runner; }

    // ---- the list layout ----
    // Whether node `index` gets a name cell before its message, given the log as it stands.
    bool CheckNameCellIsRequired(std::int32_t index);
    // Measures what is new and lays the list out again: following the newest entry to the end
    // (true) or keeping the reader's place (false).
    void ResizeScrollRect(bool snapToBottom);

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Platform::ListCell* GetCellView(int dataIndex, int cellIndex) override;
    void OnCellViewVisibilityChanged(Platform::ListCell& cellView);

    // ---- state the rest of the game and the tests read ----
    bool IsFocusedOn() const { return _isFocusedOn; }
    bool ContinuousChatDataProcessRequired() const { return _continuousChatDataProcessRequired; }
    // The run stopped at a node that holds it (NomalDialog_Focused, or a node type the chat
    // does not know) after showing its message; a tap on the chat view goes on from there.
    bool IsHaltedAtNode() const { return _haltedAtNode; }
    float WaitTimer() const { return _timer; }
    float WaitLength() const { return _timerOriginal; }
    // The chat view (the prefab's root).
    Platform::Node& View() const { return RectTransform(); }

    // Whether the chat list is laid out. A chat nobody sees (a headless playthrough) keeps the
    // log, the story and its padding arithmetic but builds and measures no cells: the list is
    // not reloaded, measured heights stay 0 (unmeasured, so a list shown later measures them)
    // and a new message always counts as followed to the end. Turning it on lays the list
    // out at its end.
    void SetLayoutEnabled(bool enabled);
    bool LayoutEnabled() const { return _layoutEnabled; }

private:
    // Presenting.
    bool SnapFlag() const;
    void AppendMessage(const ChatData& node);
    void InactivatePopovers(bool animation, bool image, bool monolog);
    PopoverUIComponent& RequirePopover(PopoverUIComponent* popover, const char* kind) const;
    void HaltAt(const ChatData& node);
    // Advancing and answering.
    std::int32_t ChooseNext(const ChatData& node);
    // Whether the conditions of command slots first to last (1 to 4) all hold, tested in
    // order up to the first that fails.
    bool SlotsHold(const ChatData& node, int first, int last);
    // Runs the actions of command slots first to last in order; `failed` tells whether one
    // stopped the run (the slots after it do not run).
    Platform::Routine RunSlots(const ChatData& node, int first, int last, bool& failed);
    // Commands; errors are reported at node `nodeId`.
    Platform::Routine RunCommand(std::int32_t nodeId, std::int32_t command, std::int32_t parameter,
                                 std::string value);
    void SetCommand(std::int32_t parameter, const std::string& value);
    void SetRoute(std::int32_t route);
    void SetBackground(const std::string& pictureName);
    float SnapToTopPadding() const;
    // Errors: logged with the node and the reason, then told to onStoryError.
    void ReportStoryError(std::int32_t nodeId, const std::string& reason);
    // Layout.
    ChatCellView& TemplateFor(const Data::SavedChatData& entry, const ChatData& node) const;
    void MeasureUnmeasured();
    void AdjustBottomPadding();
    float ViewHeight() const;
    void LoadTemplates(const Platform::NodeValues& values);
    void SetupTemplates();

    Platform::RoutineRunner _runner;
    Platform::NodeHandle _view;
    Platform::NodeHandle _list;
    std::int32_t _defaultScrollerBottomPadding = DefaultScrollerBottomPadding;
    float _timerOriginal = 0;
    float _timer = 0;
    bool _isFocusedOn = true;
    bool _continuousChatDataProcessRequired = false;
    bool _haltedAtNode = false;
    bool _layoutEnabled = true;
    // Inside ResizeScrollRect: a cell that cannot be filled stops the run that asked.
    bool _relayingOut = false;
    std::uint64_t _storyErrors = 0;
    Platform::NodeHandle _templates;
    // One hidden copy per template that measures entries off screen (ResizeScrollRect(false)).
    UIExtension::ChatUIComponentExtension::MeasuringCells _measuringCells;
    int _tapListener = 0;

    static inline Platform::CachedComponent<ChatUIComponent> _component;
};

}  // namespace Corvane::UI
