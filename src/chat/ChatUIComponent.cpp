/*
 * Runs the story as a chain of routines on _runner: ProcessChatData shows the node
 * DataManager::Id, then ContinueToNextId picks a link, runs the node's commands, moves
 * DataManager::Id and starts ProcessChatData again. The chain pauses where no successor is
 * started: at a choice, at a node that holds for a tap, behind an animation or while the tab is
 * hidden. An exception in a step ends in ReportStoryError, which starts nothing, so the chain
 * stops there. SetupComponent has to run before the story, since it attaches the list and prepares
 * the templates and pop-overs.
 */
#include "chat/ChatUIComponent.h"

#include <cmath>
#include <exception>

#include "chat/ChatNodes.h"
#include "chat/cells/ChatCellView.h"
#include "chat/popovers/PopoverUIComponent.h"
#include "platform/app/Scene.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "state/DataManager.h"

namespace Corvane::UI {

namespace {

using ChatNodes::Is;
using ChatNodes::NodeType;
using Utility::DataManager;

// A wait sampled before the first frame has no frame length yet; it steps as a frame at the
// frame-rate cap would, so it still ends.
constexpr float NominalFrameSeconds = 1.0f / 60.0f;

// A speed of 0 (or a damaged setting) would make every wait endless: it reads as normal speed.
float TextSpeed() {
    const float speed = DataManager::ChatAppearingSpeed();
    return std::isfinite(speed) && speed > 0 ? speed : 1.0f;
}

// The types that become a log entry and then advance by themselves. NomalDialog_Focused is absent
// because it is shown the same way but must wait for a tap.
bool IsListMessage(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::NormalDialog:
        case NodeType::SystemMessage:
        case NodeType::Image:
        case NodeType::Artifact:
        case NodeType::Stat:
        case NodeType::SystemMessage2:
            return true;
        default:
            return false;
    }
}

bool IsChoice(std::int32_t type) {
    return type == static_cast<std::int32_t>(NodeType::Select) ||
           type == static_cast<std::int32_t>(NodeType::Select3) ||
           type == static_cast<std::int32_t>(NodeType::Select4);
}

// Gives null when the tree lacks the pop-over, which is no error until a node needs it
// (RequirePopover).
PopoverUIComponent* FindPopover(Platform::Node& view, const char* name) {
    return view.Find<PopoverUIComponent>(std::string("Popovers/") + name);
}

}  // namespace

ChatUIComponent::ChatUIComponent(Platform::Node& view, Platform::FrameLoop& loop)
    : TabUIComponent(view), _runner(loop), _view(&view) {
    scrollComponent = &Platform::FindRequired<Platform::RecyclingList>(view, "List");
    _list = Platform::NodeHandle(scrollComponent);
    backgroundImage = &Platform::FindRequired<Platform::RawImage>(view, "Background");
    _templates = Platform::NodeHandle(&Platform::FindRequired<Platform::Node>(view, "Templates"));
    animationPopoverUIComponent = FindPopover(view, "AnimationPopover");
    imagePopoverUIComponent = FindPopover(view, "ImagePopover");
    monologPopoverUIComponent = FindPopover(view, "MonologPopover");
    auto& tapArea = Platform::FindRequired<Platform::PushButton>(view, "");
    _tapListener = tapArea.onClick.AddListener([this] { OnPointerClick(); });
    const Platform::NodeValues& values = Platform::ValuesOf(view);
    // The view's own value wins, then the shared layout value, then the default from the class.
    minimumTimeToSkip = values.Get<float>(
        "minimumTimeToSkip",
        Platform::LayoutValues::Float("Chat.minimumTimeToSkip", minimumTimeToSkip));
    LoadTemplates(values);
}

ChatUIComponent::~ChatUIComponent() {
    // The routines use this object and its list, so they stop before anything is taken apart. The
    // nodes below are reached through handles because the view may already be gone.
    _runner.StopAll();
    if (auto* tapArea = _view.Get<Platform::PushButton>())
        tapArea->onClick.RemoveListener(_tapListener);
    if (auto* list = _list.Get<Platform::RecyclingList>()) {
        // Detaches only itself: a data source that someone else has set since stays in place.
        if (list->DataSource() == this) list->SetDataSource(nullptr);
        list->SetVisibilityCallback(nullptr);
    }
    _measuringCells.Destroy();
}

ChatUIComponent& ChatUIComponent::Get() {
    return _component.Get("No object in the scene carries the ChatUIComponent");
}

// ---- the tab ----

void ChatUIComponent::SetupComponent() {
    View().SetAnchoredPosition({0, 0});
    scrollComponent->SetDataSource(this);
    scrollComponent->SetVisibilityCallback(
        [this](Platform::ListCell& cell) { OnCellViewVisibilityChanged(cell); });
    scrollComponent->SetBottomPadding(_defaultScrollerBottomPadding);
    scrollComponent->SetTopPadding(ScrollerTopPadding);
    data.clear();
    backgroundImage->SetTexture(nullptr);
    backgroundImage->SetColor({0, 0, 0, 0});
    _isFocusedOn = true;
    // A held-back advance or a halt left from an earlier entry would otherwise move the new story
    // on at the next appearance or tap.
    _continuousChatDataProcessRequired = false;
    _haltedAtNode = false;
    SetupTemplates();
    for (PopoverUIComponent* popover :
         {animationPopoverUIComponent, imagePopoverUIComponent, monologPopoverUIComponent}) {
        if (popover) popover->Initialize(*this);
    }
    // The cells of the log that was just emptied must not stay on screen.
    scrollComponent->Reload(1);
}

void ChatUIComponent::OnComponentAppears() {
    // Set before the advance starts: ContinueToNextId reads this flag and would only hold itself
    // back again.
    _isFocusedOn = true;
    if (_continuousChatDataProcessRequired) {
        _continuousChatDataProcessRequired = false;
        _runner.Start(ContinueToNextId());
    }
}

void ChatUIComponent::OnComponentDisappears() {
    _isFocusedOn = false;
}

void ChatUIComponent::OnPointerClick() {
    // A tap on a halted node is used up by the advance and shortens no wait. Clearing the flag at
    // once keeps a quick second tap from starting a second advance.
    if (_haltedAtNode) {
        _haltedAtNode = false;
        _runner.Start(ContinueToNextId());
        return;
    }
    // Moves the clock to the end of the wait instead of breaking it off; WaitForSeconds then runs
    // out by itself. With the default of 0.2, a tap 0.1 seconds into the wait changes nothing.
    if (_timer >= minimumTimeToSkip) _timer = _timerOriginal;
}

// ---- waiting ----

Platform::Routine ChatUIComponent::WaitForSeconds(float delay) {
    // The frame length is sampled once, so the wait is really a count of equal steps. With a step
    // of 0.5, a delay of 2 takes five frames, because the loop still runs when the timer equals
    // the length; a delay of 0 takes one. The two timer fields are shared with the tap handler and
    // hold one wait at a time.
    float step = static_cast<float>(_runner.Loop().DeltaSeconds());
    if (!(step > 0)) step = NominalFrameSeconds;
    _timerOriginal = delay;
    _timer = 0;
    while (_timer <= _timerOriginal) {
        _timer += step;
        co_await Platform::NextFrame{};
    }
}

// ---- presenting a node ----

bool ChatUIComponent::SnapFlag() const {
    // Tells whether the reader is at the newest entry. Ask before appending: afterwards the last
    // index belongs to an entry that is not laid out yet. The cast comes before the subtraction so
    // that an empty log gives -1 and does not wrap around.
    if (!_layoutEnabled) return true;
    return static_cast<int>(data.size()) - 1 == scrollComponent->LastVisibleCellIndex();
}

void ChatUIComponent::AppendMessage(const ChatData& node) {
    // The name test judges the log as it stands, so it has to come before the message itself is
    // added.
    if (CheckNameCellIsRequired(node.num)) data.emplace_back(node.num, true);
    data.emplace_back(node.num, false);
}

void ChatUIComponent::InactivatePopovers(bool animation, bool image, bool monolog) {
    if (animation && animationPopoverUIComponent) animationPopoverUIComponent->Inactivate();
    if (image && imagePopoverUIComponent) imagePopoverUIComponent->Inactivate();
    if (monolog && monologPopoverUIComponent) monologPopoverUIComponent->Inactivate();
}

PopoverUIComponent& ChatUIComponent::RequirePopover(PopoverUIComponent* popover,
                                                    const char* kind) const {
    // Thrown inside ProcessChatData's try block, so a missing pop-over becomes a story error at
    // the node that needed it.
    if (!popover) throw Platform::NullReference(std::string("the chat view has no ") + kind);
    return *popover;
}

void ChatUIComponent::HaltAt(const ChatData& node) {
    _haltedAtNode = true;
    // Both cases hold the story until a tap; only an unknown type is also reported as an error.
    if (ChatNodes::IsKnownType(node.type)) {
        Platform::Log::Info("chat: node " + std::to_string(node.num) +
                            " (NomalDialog_Focused) holds the story until the player taps");
        return;
    }
    ReportStoryError(node.num, "node type " + std::to_string(node.type) +
                                   " is not one the chat knows; its text is shown as a message "
                                   "and the story waits for a tap");
}

Platform::Routine ChatUIComponent::ProcessChatData(bool skipDelay) {
    _haltedAtNode = false;
    const std::int32_t id = DataManager::Id;
    std::string failure;
    try {
        // A copy: a chapter load while this node waits must not pull the record away.
        const ChatData node = ChatNodes::At(id);
        // A higher speed shortens the wait: a delay of 3 at speed 1.5 gives 2 seconds.
        const float wait = node.delay / TextSpeed();
        const std::int32_t type = node.type;
        const bool known = ChatNodes::IsKnownType(type);
        if (Is(node, NodeType::Blank) || Is(node, NodeType::Blank_Playsound)) {
            // Blank nodes leave the log and any open pop-over alone and advance without waiting
            // for their delay.
            onNodePresented.Invoke(node.num);
            _runner.Start(ContinueToNextId());
        } else if (IsListMessage(type) || IsChoice(type) ||
                   Is(node, NodeType::NomalDialog_Focused) || !known) {
            InactivatePopovers(true, true, true);
            if (!skipDelay) co_await _runner.Start(WaitForSeconds(wait));
            // Sampled after the wait, since the reader may have scrolled meanwhile, and before the
            // log grows.
            const bool snap = SnapFlag();
            if (IsChoice(type))
                data.emplace_back(node.num, false);
            else
                AppendMessage(node);
            ResizeScrollRect(snap);
            onNodePresented.Invoke(node.num);
            // A choice starts nothing here: the story rests until the answer routine is started.
            if (IsListMessage(type))
                _runner.Start(ContinueToNextId());
            else if (!IsChoice(type))
                HaltAt(node);
        } else if (Is(node, NodeType::Monolog)) {
            // The monolog pop-over is left open, so monologs in a row follow each other without
            // closing it.
            InactivatePopovers(true, true, false);
            PopoverUIComponent& popover =
                RequirePopover(monologPopoverUIComponent, "monolog pop-over");
            // The first wait applies only when the pop-over has yet to open; the second is the
            // time the text stays up and is never skipped by skipDelay. With a wait of 2 seconds,
            // a first monolog takes about 4 and one that follows in the open pop-over about 2.
            if (!skipDelay && !popover.IsOpen()) co_await _runner.Start(WaitForSeconds(wait));
            popover.Activate(node.num);
            co_await _runner.Start(WaitForSeconds(wait));
            AppendMessage(node);
            onNodePresented.Invoke(node.num);
            _runner.Start(ContinueToNextId());
        } else if (Is(node, NodeType::Image_ForcePopup)) {
            InactivatePopovers(true, false, true);
            PopoverUIComponent& popover = RequirePopover(imagePopoverUIComponent, "image pop-over");
            if (!skipDelay && !popover.IsOpen()) co_await _runner.Start(WaitForSeconds(wait));
            // The reader's position is taken here, before AppendMessage makes the last visible
            // entry no longer the newest.
            popover.Activate(node.num, SnapFlag());
            co_await _runner.Start(WaitForSeconds(wait));
            AppendMessage(node);
            onNodePresented.Invoke(node.num);
            _runner.Start(ContinueToNextId());
        } else if (Is(node, NodeType::Animation)) {
            InactivatePopovers(false, true, true);
            PopoverUIComponent& popover =
                RequirePopover(animationPopoverUIComponent, "animation pop-over");
            if (!skipDelay && !popover.IsOpen()) co_await _runner.Start(WaitForSeconds(wait));
            popover.Activate(node.num, SnapFlag());
            AppendMessage(node);
            onNodePresented.Invoke(node.num);
            // The pop-over starts the advance when its animation has ended.
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) ReportStoryError(id, failure);
}

// ---- advancing ----

std::int32_t ChatUIComponent::ChooseNext(const ChatData& node) {
    // A random node ignores its conditions when choosing, though its actions still run afterwards.
    // Otherwise link 0 is the way on when all four slots hold and link 1 when one fails; a node
    // without conditions therefore takes link 0.
    if (node.selectIndexRandom) {
        if (node.nextIndices.empty()) {
            throw Platform::ArgumentOutOfRange("node " + std::to_string(node.num) +
                                               " draws its next node at random but has no link");
        }
        const int count = static_cast<int>(node.nextIndices.size());
        return ChatNodes::Link(node,
                               static_cast<std::size_t>(Platform::Device::RandomRange(0, count)));
    }
    // Every condition is tested before any command of the node runs, stopping at the first
    // that fails.
    return ChatNodes::Link(node, SlotsHold(node, 1, 4) ? 0 : 1);
}

bool ChatUIComponent::SlotsHold(const ChatData& node, int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        const ChatNodes::CommandSlot s = ChatNodes::Slot(node, slot);
        if (!CheckCondition(s.command, s.parameter, s.value)) return false;
    }
    return true;
}

// `node` and `failed` are references into the caller's routine, so the caller must wait for this
// one to end, as both ContinueToNextId routines do.
Platform::Routine ChatUIComponent::RunSlots(const ChatData& node, int first, int last,
                                            bool& failed) {
    for (int slot = first; slot <= last && !failed; ++slot) {
        const ChatNodes::CommandSlot s = ChatNodes::Slot(node, slot);
        // A condition or an empty slot does nothing when run: no routine for it.
        if (!ChatNodes::IsAction(s.command)) continue;
        // RunCommand catches its own exceptions and reports them, so none arrives here; a changed
        // error count is the sign that the command failed.
        const std::uint64_t errorsBefore = _storyErrors;
        co_await _runner.Start(RunCommand(node.num, s.command, s.parameter, s.value));
        failed = _storyErrors != errorsBefore;
    }
}

Platform::Routine ChatUIComponent::ContinueToNextId() {
    // Whoever starts the advance releases a node that held the story.
    _haltedAtNode = false;
    // Returns before a link is chosen or a command runs, so the advance can later be repeated from
    // its beginning without doing anything twice.
    if (!_isFocusedOn) {
        _continuousChatDataProcessRequired = true;
        co_return;
    }
    // Kept for the error report, because a command may change DataManager::Id.
    const std::int32_t id = DataManager::Id;
    std::string failure;
    bool failed = false;
    std::int32_t next = 0;
    try {
        const ChatData node = ChatNodes::At(id);
        next = ChooseNext(node);
        co_await _runner.Start(RunSlots(node, 1, 4, failed));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        ReportStoryError(id, failure);
        co_return;
    }
    // Link 0 ends the chain here. DataManager::Id then stays as the commands left it, for example
    // at the resume node that a Show command has set.
    if (failed || next == 0) co_return;
    // Moved only after the commands, which read it as the node being left, and before
    // ProcessChatData, which reads it as the node to show.
    DataManager::Id = next;
    _runner.Start(ProcessChatData(false));
}

// ---- answering ----

Platform::Routine ChatUIComponent::ContinueToNextId(std::int32_t selectIndex) {
    _haltedAtNode = false;
    const std::int32_t id = DataManager::Id;
    std::string failure;
    bool failed = false;
    try {
        const ChatData node = ChatNodes::At(id);
        // The choice must be the newest entry, since the code below measures and removes the last
        // one.
        if (data.empty()) throw Platform::LookupError("the chat log holds no choice to answer");
        // The choice leaves the log and the space it took stays as padding, so nothing on
        // screen jumps.
        float h = data.back().height + static_cast<float>(scrollComponent->BottomPadding());
        // The padding never exceeds one view height: a choice of 300 over a padding of 100 gives
        // 400, but 350 in a view of that height. The height is read before the entry is removed.
        if (h >= ViewHeight()) h = ViewHeight();
        scrollComponent->SetBottomPadding(static_cast<int>(std::ceil(h)));
        data.pop_back();
        if (selectIndex == 0 || selectIndex == 1) {
            // Two answers keep their conditions and commands in slot pairs.
            const int first = selectIndex == 0 ? 1 : 3;
            // Answer 1 tests slots 3 and 4 and takes link 2 when both hold, else link 3; answer 0
            // does the same with slots 1 and 2 and links 0 and 1. The conditions are tested before
            // DataManager::Id moves and before any action runs.
            const bool holds = SlotsHold(node, first, first + 1);
            const std::size_t link = static_cast<std::size_t>(selectIndex * 2 + (holds ? 0 : 1));
            DataManager::Id = ChatNodes::Link(node, link);
            co_await _runner.Start(RunSlots(node, first, first + 1, failed));
        } else if (selectIndex >= 2 && selectIndex <= 5) {
            // Three and four answers: one slot and one link per answer.
            DataManager::Id = ChatNodes::Link(node, static_cast<std::size_t>(selectIndex - 2));
            // Index 2 takes link 0 and slot 1, index 5 takes link 3 and slot 4. No condition is
            // tested here, and RunSlots passes over a slot that holds one.
            co_await _runner.Start(RunSlots(node, selectIndex - 1, selectIndex - 1, failed));
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        ReportStoryError(id, failure);
        co_return;
    }
    if (failed) co_return;
    // The player has just tapped, so the first wait is left out. This shows whatever
    // DataManager::Id holds now, including a node set by one of the answer's commands.
    _runner.Start(ProcessChatData(true));
}

// ---- errors ----

void ChatUIComponent::ReportStoryError(std::int32_t nodeId, const std::string& reason) {
    // Counted first, as RunSlots compares this number to learn that a command failed and the
    // remaining slots must not run.
    ++_storyErrors;
    Platform::Log::Error("chat: the story stopped at node " + std::to_string(nodeId) + ": " +
                         reason);
    onStoryError.Invoke(nodeId, reason);
}

}  // namespace Corvane::UI
