// The chat list's layout: when a speaker's name cell goes before a message, which template
// shows an entry, how heights are measured and kept in the log, how the list is laid out again
// without losing the reader's place, and how the bottom padding lets a new scene start at the
// top of the screen and fill downwards.
#include <cmath>
#include <exception>
#include <string>

#include "chat/ChatNodes.h"
#include "chat/ChatUIComponent.h"
#include "chat/cells/ChatCellView.h"
#include "chat/popovers/PopoverUIComponent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/ui/Prefab.h"

namespace Corvane::UI {

namespace {

using ChatNodes::NodeType;
using UIExtension::ChatUIComponentExtension::ChatCellView;

bool TakesNameCell(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::NormalDialog:
        case NodeType::Monolog:
        case NodeType::Image:
        case NodeType::Artifact:
        case NodeType::Stat:
        case NodeType::Image_ForcePopup:
        case NodeType::NomalDialog_Focused:
            return true;
        default:
            return false;
    }
}

ChatCellView& Variant(const std::vector<ChatCellView*>& templates, std::int32_t index,
                      const ChatData& node, const char* kind) {
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size() ||
        !templates[static_cast<std::size_t>(index)]) {
        throw Platform::ArgumentOutOfRange(
            "node " + std::to_string(node.num) + " needs " + kind + " template " +
            std::to_string(index) + ", and the chat view has " + std::to_string(templates.size()));
    }
    return *templates[static_cast<std::size_t>(index)];
}

// Set while a relayout asks for cells: a cell that cannot be filled then stops the run that
// asked, instead of being passed over.
struct Flag {
    bool& flag;
    bool previous;
    explicit Flag(bool& f) : flag(f), previous(f) { flag = true; }
    ~Flag() { flag = previous; }
};

}  // namespace

// ---- name cells ----

bool ChatUIComponent::CheckNameCellIsRequired(std::int32_t index) {
    const ChatData& node = ChatNodes::At(index);
    if (node.thumbnail == 0 && node.nameCode == 0) return false;
    if (!TakesNameCell(node.type)) return false;
    if (data.empty()) return true;
    if (node.position == 0) return false;
    const ChatData& previous = ChatNodes::At(data.back().id);
    return previous.nameCode != node.nameCode || previous.thumbnail != node.thumbnail;
}

// ---- templates ----

ChatCellView& ChatUIComponent::TemplateFor(const Data::SavedChatData& entry,
                                           const ChatData& node) const {
    if (!blankCellViewTemplate) throw Platform::NullReference("the chat view has no blank cell");
    if (entry.isNameCell) {
        if (ChatNodes::Is(node, NodeType::Monolog)) return *blankCellViewTemplate;
        return Variant(thumbnailCellTemplates, node.position, node, "thumbnail cell");
    }
    // A node of a kind the chat does not know shows its text as a message before the story
    // halts there, as a NomalDialog_Focused node does.
    if (!ChatNodes::IsKnownType(node.type))
        return Variant(normalDialogCellTemplates, node.position, node, "dialogue cell");
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::NormalDialog:
        case NodeType::NomalDialog_Focused:
            return Variant(normalDialogCellTemplates, node.position, node, "dialogue cell");
        case NodeType::Select:
            return Variant(selectCellTemplates, 0, node, "choice cell");
        case NodeType::Select3:
            return Variant(selectCellTemplates, 1, node, "choice cell");
        case NodeType::Select4:
            return Variant(selectCellTemplates, 2, node, "choice cell");
        case NodeType::SystemMessage:
            return Variant(systemMessageCellTemplates, 0, node, "system message cell");
        case NodeType::SystemMessage2:
            return Variant(systemMessageCellTemplates, 1, node, "system message cell");
        case NodeType::Image:
        case NodeType::Image_ForcePopup:
            return Variant(imageCellTemplates, node.position, node, "picture cell");
        case NodeType::Artifact:
            return Variant(artifactCellTemplates, node.position, node, "artifact cell");
        default:
            return *blankCellViewTemplate;
    }
}

void ChatUIComponent::LoadTemplates(const Platform::NodeValues& values) {
    Platform::Node& templates = *_templates.Get();
    auto instantiate = [&](const std::string& name) {
        return &Platform::Prefab::Load(name)->Instantiate<ChatCellView>(templates);
    };
    if (values.Has("blankCellViewTemplate"))
        blankCellViewTemplate = instantiate(values.Get<std::string>("blankCellViewTemplate"));
    const std::pair<const char*, std::vector<ChatCellView*>*> arrays[] = {
        {"thumbnailCellTemplates", &thumbnailCellTemplates},
        {"normalDialogCellTemplates", &normalDialogCellTemplates},
        {"monologDialogCellTemplates", &monologDialogCellTemplates},
        {"animationCellTemplates", &animationCellTemplates},
        {"selectCellTemplates", &selectCellTemplates},
        {"systemMessageCellTemplates", &systemMessageCellTemplates},
        {"imageCellTemplates", &imageCellTemplates},
        {"artifactCellTemplates", &artifactCellTemplates},
    };
    for (const auto& [key, array] : arrays) {
        if (!values.Has(key)) continue;
        for (const std::string& name : values.Get<std::vector<std::string>>(key))
            array->push_back(instantiate(name));
    }
    Platform::Node* popovers = View().Find("Popovers");
    const std::pair<const char*, PopoverUIComponent**> popoverKeys[] = {
        {"animationPopover", &animationPopoverUIComponent},
        {"imagePopover", &imagePopoverUIComponent},
        {"monologPopover", &monologPopoverUIComponent},
    };
    for (const auto& [key, popover] : popoverKeys) {
        if (!values.Has(key) || *popover) continue;
        if (!popovers) throw Platform::NullReference("the chat view has no Popovers node");
        *popover = &Platform::Prefab::Load(values.Get<std::string>(key))
                        ->Instantiate<PopoverUIComponent>(*popovers);
    }
}

void ChatUIComponent::SetupTemplates() {
    if (blankCellViewTemplate) blankCellViewTemplate->Initialize();
    for (auto* array : {&thumbnailCellTemplates, &normalDialogCellTemplates,
                        &monologDialogCellTemplates, &animationCellTemplates, &selectCellTemplates,
                        &systemMessageCellTemplates, &imageCellTemplates, &artifactCellTemplates}) {
        for (ChatCellView* cell : *array)
            if (cell) cell->Initialize();
    }
    // Copies made from the templates before this set-up would measure with the old fonts.
    _measuringCells.Clear();
}

// ---- the data source ----

int ChatUIComponent::GetNumberOfCells() {
    return static_cast<int>(data.size());
}

float ChatUIComponent::GetCellViewSize(int dataIndex) {
    return data.at(static_cast<std::size_t>(dataIndex)).height;
}

Platform::ListCell* ChatUIComponent::GetCellView(int dataIndex, int) {
    Data::SavedChatData& entry = data.at(static_cast<std::size_t>(dataIndex));
    try {
        const ChatData& node = ChatNodes::At(entry.id);
        Platform::ListCell* free = scrollComponent->GetFreeCell(TemplateFor(entry, node));
        auto* cell = dynamic_cast<ChatCellView*>(free);
        if (!cell) throw Platform::NullReference("a chat list template is not a chat cell");
        cell->SetData(node.num, entry.height);
        return cell;
    } catch (const std::exception& e) {
        if (_relayingOut) throw;
        // Scrolled into view by the player, outside any run: the entry shows as a blank line
        // rather than stopping the frame.
        ReportStoryError(entry.id, e.what());
        if (!blankCellViewTemplate) throw;
        auto* blank =
            static_cast<ChatCellView*>(scrollComponent->GetFreeCell(*blankCellViewTemplate));
        blank->SetData(entry.id, entry.height);
        return blank;
    }
}

void ChatUIComponent::OnCellViewVisibilityChanged(Platform::ListCell& cellView) {
    if (auto* cell = dynamic_cast<ChatCellView*>(&cellView)) cell->OnVisibilityChanged();
}

// ---- relayout ----

float ChatUIComponent::ViewHeight() const {
    return scrollComponent->ViewBounds().height;
}

void ChatUIComponent::SetLayoutEnabled(bool enabled) {
    if (enabled == _layoutEnabled) return;
    _layoutEnabled = enabled;
    if (enabled) ResizeScrollRect(true);
}

void ChatUIComponent::ResizeScrollRect(bool snapToBottom) {
    if (!_layoutEnabled) return;
    Flag relayingOut(_relayingOut);
    if (snapToBottom) {
        // The first reload lets the cells that come into view measure themselves; the second
        // lays the list out with what they measured.
        scrollComponent->Reload(1);
        AdjustBottomPadding();
        scrollComponent->Reload(1);
        return;
    }
    // Entries off screen may be new here. Only an entry of height 0 is unmeasured (a measured
    // one keeps its height until it is filled again), so measuring exactly those gives the
    // heights a view grown to show every entry would give, at the cost of the new entries
    // instead of a cell for every entry of the log.
    const float position = scrollComponent->ScrollPosition();
    MeasureUnmeasured();
    AdjustBottomPadding();
    scrollComponent->Reload(0);
    scrollComponent->SetScrollPosition(position);
}

void ChatUIComponent::MeasureUnmeasured() {
    for (Data::SavedChatData& entry : data) {
        if (entry.height > 0) continue;
        const ChatData& node = ChatNodes::At(entry.id);
        ChatCellView& cellTemplate = TemplateFor(entry, node);
        // The blank cell is 0 high whatever it shows.
        if (&cellTemplate == blankCellViewTemplate) continue;
        _measuringCells.CopyOf(cellTemplate, *scrollComponent).SetData(node.num, entry.height);
    }
}

void ChatUIComponent::AdjustBottomPadding() {
    const int padding = scrollComponent->BottomPadding();
    if (padding <= _defaultScrollerBottomPadding || data.empty()) return;
    const float spacing = scrollComponent->Spacing();
    float x = static_cast<float>(padding) - data.back().height - spacing;
    if (data.size() >= 2 && data[data.size() - 2].isNameCell)
        x -= data[data.size() - 2].height + spacing;
    scrollComponent->SetBottomPadding(x < static_cast<float>(_defaultScrollerBottomPadding)
                                          ? _defaultScrollerBottomPadding
                                          : static_cast<int>(std::ceil(x)));
}

}  // namespace Corvane::UI
