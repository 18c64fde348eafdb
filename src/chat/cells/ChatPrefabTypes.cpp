/*
 * Tells the prefab loader which JSON keys the chat's cells and pop-overs take and how to store the
 * values. A key pairs a name with a reader; the two array keys written out here check and copy the
 * JSON first and return a setter that later fills in the node. The key functions gather one
 * class's keys, and RegisterChatPrefabTypes hands them over with the class, its type name and the
 * name of its base type. Parts are stored as plain pointers to nodes below the cell or pop-over,
 * so a class that gains a part key must also remap that pointer in its OnCloned.
 */
#include "chat/cells/ChatPrefabTypes.h"

#include <string>
#include <vector>

#include "chat/cells/AnimationCell.h"
#include "chat/cells/ChatCellView.h"
#include "chat/cells/ImageCell.h"
#include "chat/cells/NormalDialogCell.h"
#include "chat/cells/SelectCell.h"
#include "chat/cells/ThumbnailCell.h"
#include "chat/popovers/AnimationPopoverUIComponent.h"
#include "chat/popovers/ImagePopoverUIComponent.h"
#include "chat/popovers/MonologPopoverUIComponent.h"
#include "platform/ui/PrefabTypes.h"
#include "presentation/PresentationPrefabTypes.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

namespace {

using namespace Platform::PrefabKeys;
using Platform::Image;
using Platform::Node;
using Platform::PrefabKey;
using Platform::PrefabSetter;
using Platform::PrefabValueError;
using Platform::Text;
using Platform::Vec2;

// The buttons of a choice, by their paths below the cell, in answer order.
PrefabKey ButtonList() {
    // The work is split in two: the paths are checked and copied while the JSON is at hand, but
    // the buttons can be looked up only once the setter is given a node. The setter holds its own
    // copy of the paths, so it does not depend on the JSON staying alive.
    return {"buttons", [](const nlohmann::json& value) -> PrefabSetter {
                if (!value.is_array()) throw PrefabValueError("expected an array of paths");
                std::vector<std::string> paths;
                for (const auto& path : value) paths.push_back(ReadString(path));
                return [paths](Node& node) {
                    // The cast is unchecked, so this key may be listed only for SelectCell or a
                    // class derived from it.
                    auto& cell = static_cast<SelectCell&>(node);
                    // Emptied first so that the setter replaces the list; with two buttons already
                    // there, two paths would otherwise give four entries, and the answers would go
                    // to the old ones.
                    cell.buttons.clear();
                    for (const auto& path : paths) {
                        // The position in this list is the answer's number: SetContent puts answer
                        // i on buttons[i].
                        cell.buttons.push_back(&Platform::FindRequired<Button>(cell, path));
                    }
                };
            }};
}

// The answer index each button sends, in the order of "buttons": [2, 3, 4] makes the first button
// send 2. The length is not compared with the buttons here; WireButtons uses a button's own
// position where the list is too short.
PrefabKey SelectIndices() {
    return {"selectIndices", [](const nlohmann::json& value) -> PrefabSetter {
                if (!value.is_array()) throw PrefabValueError("expected an array of numbers");
                std::vector<int> indices;
                for (const auto& index : value) indices.push_back(ReadInt(index));
                return [indices](Node& node) {
                    static_cast<SelectCell&>(node).selectIndices = indices;
                };
            }};
}

std::vector<PrefabKey> ThumbnailKeys() {
    return {
        Child<ThumbnailCell, Image>("thumbnailImage",
                                    [](ThumbnailCell& c, Image& i) { c.thumbnailImage = &i; }),
        Child<ThumbnailCell, Text>("text", [](ThumbnailCell& c, Text& t) { c.text = &t; }),
    };
}

// A field whose setter does not run keeps the initial value from the class. With those values,
// maxWidth 720 and textPadding.x 72, an adjusted bubble is at most 792 wide.
std::vector<PrefabKey> NormalDialogKeys() {
    using Cell = NormalDialogCell;
    return {
        Float<Cell>("maxWidth", [](Cell& c, float v) { c.maxWidth = v; }),
        Vector<Cell>("textPadding", [](Cell& c, Vec2 v) { c.textPadding = v; }),
        Float<Cell>("contentPaddingHeight", [](Cell& c, float v) { c.contentPaddingHeight = v; }),
        Bool<Cell>("adjustImageRectWidth", [](Cell& c, bool v) { c.adjustImageRectWidth = v; }),
        Child<Cell, Node>("imageTransform", [](Cell& c, Node& n) { c.imageTransform = &n; }),
        Child<Cell, Text>("text", [](Cell& c, Text& t) { c.text = &t; }),
    };
}

// AnimationCell is registered on top of "ImageCell" and lists just its own playOnTap, so a change
// to these keys concerns it too.
std::vector<PrefabKey> ImageKeys() {
    return {
        Float<ImageCell>("imageMaxHeight", [](ImageCell& c, float v) { c.imageMaxHeight = v; }),
        Float<ImageCell>("imageMaxWidth", [](ImageCell& c, float v) { c.imageMaxWidth = v; }),
        Float<ImageCell>("contentPaddingHeight",
                         [](ImageCell& c, float v) { c.contentPaddingHeight = v; }),
        Child<ImageCell, Button>("button", [](ImageCell& c, Button& b) { c.button = &b; }),
    };
}

// "buttons" and "selectIndices" take arrays and so have readers of their own. Their order does not
// matter: both setters just fill a list, and the two lists are matched up later, when WireButtons
// runs.
std::vector<PrefabKey> SelectKeys() {
    using Cell = SelectCell;
    return {
        Float<Cell>("defaultAnchorPositionX",
                    [](Cell& c, float v) { c.defaultAnchorPositionX = v; }),
        Float<Cell>("maxTextWidth", [](Cell& c, float v) { c.maxTextWidth = v; }),
        Float<Cell>("contentPaddingHeight", [](Cell& c, float v) { c.contentPaddingHeight = v; }),
        Vector<Cell>("textPadding", [](Cell& c, Vec2 v) { c.textPadding = v; }),
        ButtonList(),
        SelectIndices(),
    };
}

std::vector<PrefabKey> MonologKeys() {
    using Pop = UI::MonologPopoverUIComponent;
    return {
        Bool<Pop>("animateOnActive", [](Pop& p, bool v) { p.animateOnActive = v; }),
        Bool<Pop>("resizeElementsOnActive", [](Pop& p, bool v) { p.resizeElementsOnActive = v; }),
        Float<Pop>("animationScaleFactor", [](Pop& p, float v) { p.animationScaleFactor = v; }),
        Vector<Pop>("defaultTextRectSize", [](Pop& p, Vec2 v) { p.defaultTextRectSize = v; }),
        Float<Pop>("contentSpace", [](Pop& p, float v) { p.contentSpace = v; }),
        Vector<Pop>("contentPadding", [](Pop& p, Vec2 v) { p.contentPadding = v; }),
        Child<Pop, Node>("backgroundImageRectTransform",
                         [](Pop& p, Node& n) { p.backgroundImageRectTransform = &n; }),
        Child<Pop, Image>("thumbnailImage", [](Pop& p, Image& i) { p.thumbnailImage = &i; }),
        Child<Pop, Text>("text", [](Pop& p, Text& t) { p.text = &t; }),
    };
}

}  // namespace

// Base types come before the types that name them: "ChatCellView" before the cells, and
// "ImageCell" before "AnimationCell". Keep that order when adding a type.
void RegisterChatPrefabTypes() {
    using Platform::PrefabTypes;
    // The cells hold the game's buttons.
    RegisterPresentationPrefabTypes();
    PrefabTypes::Register<ChatCellView>("ChatCellView", "ListCell");
    PrefabTypes::Register<ThumbnailCell>("ThumbnailCell", "ChatCellView", ThumbnailKeys());
    PrefabTypes::Register<NormalDialogCell>("NormalDialogCell", "ChatCellView", NormalDialogKeys());
    PrefabTypes::Register<ImageCell>("ImageCell", "ChatCellView", ImageKeys());
    PrefabTypes::Register<AnimationCell>(
        "AnimationCell", "ImageCell",
        {Bool<AnimationCell>("playOnTap", [](AnimationCell& c, bool v) { c.playOnTap = v; })});
    PrefabTypes::Register<SelectCell>("SelectCell", "ChatCellView", SelectKeys());

    PrefabTypes::Register<UI::MonologPopoverUIComponent>("MonologPopover", "Node", MonologKeys());
    PrefabTypes::Register<UI::ImagePopoverUIComponent>(
        "ImagePopover", "Node",
        {Child<UI::ImagePopoverUIComponent, Image>(
            "contentImage",
            [](UI::ImagePopoverUIComponent& p, Image& i) { p.contentImage = &i; })});
    // The key has the same name as the one of "ImagePopover" but cannot be shared with it, because
    // a setter is bound to one class and the two classes are separate.
    PrefabTypes::Register<UI::AnimationPopoverUIComponent>(
        "AnimationPopover", "Node",
        {Child<UI::AnimationPopoverUIComponent, Image>(
            "contentImage",
            [](UI::AnimationPopoverUIComponent& p, Image& i) { p.contentImage = &i; })});
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
