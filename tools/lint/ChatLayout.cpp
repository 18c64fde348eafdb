/*
 * Loads the chat's cell templates from prefabs and tells which of them a story node needs, and how
 * wide and how many lines its words may take. Load fills the template lists and the pop-over under
 * one root node; UseLanguage then has to run before the labels are measured in a language's font.
 * The queries turn a node's kind into a template list and an index, fixed by kind for choices and
 * system messages and taken from the node's position for dialogue, pictures and artifacts. Pick
 * looks the index up and words the error when the layout has no such cell.
 */
#include "lint/ChatLayout.h"

#include <exception>

#include "chat/cells/ChatCellView.h"
#include "chat/cells/NormalDialogCell.h"
#include "chat/cells/SelectCell.h"
#include "chat/popovers/MonologPopoverUIComponent.h"
#include "platform/ui/LayoutValues.h"
#include "platform/ui/Prefab.h"
#include "presentation/CommonData.h"
#include "presentation/LanguageText.h"
#include "tables/TagManager.h"

namespace StoryLint {
namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Corvane::UIExtension::ChatUIComponentExtension::NormalDialogCell;
using Corvane::UIExtension::ChatUIComponentExtension::SelectCell;

constexpr const char* ChatViewPrefab = "Layout/Prefabs/Chat/ChatView";

// Asks for the key first so that a missing limit comes back as nothing and is not mistaken for a
// limit of 0 lines.
std::optional<int> MaxLines(const std::string& key) {
    if (!Platform::LayoutValues::Has(key)) return std::nullopt;
    return Platform::LayoutValues::Int(key, 0);
}

// The node kinds that get a speaker's name cell before their message.
bool TakesNameCell(const ChatData& node) {
    // Either a thumbnail or a name code is enough to need the cell; only a node with neither goes
    // without.
    if (node.thumbnail == 0 && node.nameCode == 0) return false;
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::NormalDialog:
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

// Which choice cell a choice kind takes: two, three or four answers.
std::optional<std::int32_t> ChoiceCellOf(const ChatData& node) {
    // The result is an index into _select, so the order of selectCellTemplates in the prefab must
    // be two, three, then four answers.
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::Select:
            return 0;
        case NodeType::Select3:
            return 1;
        case NodeType::Select4:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

ChatLayout::~ChatLayout() = default;

std::unique_ptr<ChatLayout> ChatLayout::Load(std::string& error) {
    // The constructor is private, which std::make_unique cannot call, hence the plain new.
    std::unique_ptr<ChatLayout> layout(new ChatLayout());
    try {
        const auto view = Platform::Prefab::Load(ChatViewPrefab);
        const Platform::NodeValues& values = view->Values();
        // The root has to exist before the first call of instantiate, which places each cell under
        // it. The layout keeps it as a member because the template lists hold only plain pointers.
        layout->_root = std::make_unique<Platform::Node>("LintTemplates");
        auto instantiate = [&](const char* key, Templates& into, std::string name) {
            // The name is set even when the view lacks the key: the list then stays empty, and
            // Pick can still say which kind of cell is missing.
            into.name = std::move(name);
            if (!values.Has(key)) return;
            for (const std::string& prefab : values.Get<std::vector<std::string>>(key)) {
                into.cells.push_back(
                    &Platform::Prefab::Load(prefab)->Instantiate<ChatCellView>(*layout->_root));
            }
        };
        instantiate("thumbnailCellTemplates", layout->_thumbnail, "name cell");
        instantiate("normalDialogCellTemplates", layout->_dialogue, "dialogue cell");
        instantiate("selectCellTemplates", layout->_select, "choice cell");
        instantiate("systemMessageCellTemplates", layout->_system, "system message cell");
        instantiate("imageCellTemplates", layout->_image, "picture cell");
        instantiate("artifactCellTemplates", layout->_artifact, "artifact cell");
        if (values.Has("monologPopover")) {
            layout->_monolog =
                &Platform::Prefab::Load(values.Get<std::string>("monologPopover"))
                     ->Instantiate<Corvane::UI::MonologPopoverUIComponent>(*layout->_root);
        }
    } catch (const std::exception& e) {
        // The message begins with the chat view's path even when the failure came from one of the
        // cell prefabs; the half-filled layout is dropped.
        error = std::string(ChatViewPrefab) + ": " + e.what();
        return nullptr;
    }
    return layout;
}

void ChatLayout::UseLanguage(Corvane::Data::Languages language) {
    using Corvane::Utility::LanguageText;
    // The font goes into the shared CommonData before the cells are initialized, since their texts
    // take it from there during set-up. A later call for another language replaces it and sets the
    // same cells up again.
    Corvane::Utility::CommonData::defaultFont = std::string(LanguageText::DefaultFont(language));
    for (Templates* templates : {&_thumbnail, &_dialogue, &_select, &_system, &_image, &_artifact})
        for (ChatCellView* cell : templates->cells) cell->Initialize();
    // The pop-over takes the font in its set-up with the chat view, which the lint has not.
    if (_monolog && _monolog->text)
        _monolog->text->SetFont(Corvane::Utility::CommonData::defaultFont);
}

const ChatLayout::ChatCellView* ChatLayout::Pick(const Templates& templates, std::int32_t index,
                                                 std::string& error) const {
    // Writes to error only on failure, and callers rely on that. With two dialogue cells, index 2
    // gives "the layout has no dialogue cell 2 (it has 2, numbered from 0)"; with none, the
    // bracket is just "(it has 0)".
    if (index >= 0 && static_cast<std::size_t>(index) < templates.cells.size())
        return templates.cells[static_cast<std::size_t>(index)];
    error = "the layout has no " + templates.name + " " + std::to_string(index) + " (it has " +
            std::to_string(templates.cells.size()) +
            (templates.cells.empty() ? ")" : ", numbered from 0)");
    return nullptr;
}

std::string ChatLayout::MissingTemplate(const ChatData& node) const {
    std::string error;
    // The name cell is looked up first, so when both it and the message cell are missing, only the
    // name cell is reported.
    if (TakesNameCell(node) && !Pick(_thumbnail, node.position, error))
        return error + " for the node's position";
    const Templates* byPosition = nullptr;
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::NormalDialog:
        case NodeType::NomalDialog_Focused:
            byPosition = &_dialogue;
            break;
        case NodeType::Image:
        case NodeType::Image_ForcePopup:
            byPosition = &_image;
            break;
        case NodeType::Artifact:
            byPosition = &_artifact;
            break;
        case NodeType::SystemMessage:
            // Pick's result is not needed here: error is still empty at this point and stays so if
            // the cell exists, which is the answer for a node that can be shown.
            Pick(_system, 0, error);
            return error;
        case NodeType::SystemMessage2:
            Pick(_system, 1, error);
            return error;
        default:
            // Kinds that are no choice, such as a monologue, skip the lookup and return the empty
            // error.
            if (const auto choice = ChoiceCellOf(node)) Pick(_select, *choice, error);
            return error;
    }
    // Only the cases that set byPosition reach this line; a new case that breaks out of the switch
    // must set it too, or the pointer is null here.
    if (Pick(*byPosition, node.position, error)) return "";
    return error + " for the node's position";
}

std::optional<std::size_t> ChatLayout::ButtonsOf(const ChatData& node) const {
    const auto choice = ChoiceCellOf(node);
    // Pick's message is dropped. The caller gets nothing alike for a node that is no choice, for a
    // missing cell and for a cell that is not a SelectCell.
    std::string error;
    const auto* cell =
        choice ? dynamic_cast<const SelectCell*>(Pick(_select, *choice, error)) : nullptr;
    if (!cell) return std::nullopt;
    return cell->buttons.size();
}

std::vector<ChatLayout::Box> ChatLayout::BoxesOf(const ChatData& node, std::string& error) const {
    std::vector<Box> boxes;
    const auto dialogue = [&](const Templates& templates, std::int32_t index, std::string what,
                              const std::string& key) {
        // The cast passes on the null of a failed Pick. A cell of another type, or one without a
        // text, gives no box and leaves error as it was.
        const auto* cell = dynamic_cast<const NormalDialogCell*>(Pick(templates, index, error));
        if (cell && cell->text)
            boxes.push_back({std::move(what), cell->text, cell->maxWidth, MaxLines(key), key});
    };
    switch (static_cast<NodeType>(node.type)) {
        case NodeType::NormalDialog:
        case NodeType::NomalDialog_Focused:
            dialogue(_dialogue, node.position, "bubble", "ChatCells.bubble.maxLines");
            break;
        case NodeType::SystemMessage:
            dialogue(_system, 0, "system message", "ChatCells.system.maxLines");
            break;
        case NodeType::SystemMessage2:
            dialogue(_system, 1, "system message", "ChatCells.system.maxLines");
            break;
        case NodeType::Select:
        case NodeType::Select3:
        case NodeType::Select4: {
            // ChoiceCellOf has a value for exactly these three kinds, so it can be dereferenced
            // here. A choice kind added to this switch needs an entry there as well.
            const auto* cell =
                dynamic_cast<const SelectCell*>(Pick(_select, *ChoiceCellOf(node), error));
            if (!cell) break;
            const std::string key = "ChatCells.choice.maxLines";
            // A null button still gets a box, with a null label, so the boxes match the buttons
            // one to one. Callers have to test the label before measuring with it.
            for (const auto* button : cell->buttons) {
                boxes.push_back({"answer button", button ? button->text : nullptr,
                                 cell->maxTextWidth, MaxLines(key), key});
            }
            break;
        }
        case NodeType::Monolog:
            // Without a pop-over or its text the result is empty and error stays unset, unlike for
            // a missing cell.
            if (_monolog && _monolog->text) {
                const std::string key = "ChatCells.popover.monologMaxLines";
                boxes.push_back({"monologue", _monolog->text, _monolog->defaultTextRectSize.x,
                                 MaxLines(key), key});
            }
            break;
        default:
            break;
    }
    return boxes;
}

}  // namespace StoryLint
