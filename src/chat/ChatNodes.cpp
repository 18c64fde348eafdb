/*
 * Gives the chat its view of the script's nodes: finds them by id in the registry, tells their
 * type and reads their command slots and links, throwing where a node or link does not exist.
 */
#include "chat/ChatNodes.h"

#include "platform/core/Errors.h"
#include "tables/Table.h"

namespace Corvane::UI::ChatNodes {

// The reference points into the chat table, so it must not be kept across a reload of that table.
const ChatData& At(std::int32_t id) {
    const ChatData* node = ::Table::ChatData.Find(id);
    if (!node) throw Platform::LookupError("the chat script has no node " + std::to_string(id));
    return *node;
}

bool IsKnownType(std::int32_t type) {
    // Counts on the node types being numbered from 0 with Select4 as the highest.
    return type >= 0 && type <= static_cast<std::int32_t>(NodeType::Select4);
}

bool Is(const ChatData& node, NodeType type) {
    return node.type == static_cast<std::int32_t>(type);
}

std::string TypeName(std::int32_t type) {
    if (!IsKnownType(type)) return "type " + std::to_string(type);
    return std::string(TagManager::Table::Tag::Name(TagManager::Table::Tag::NodeTypeNames, type));
}

CommandSlot Slot(const ChatData& node, int slot) {
    switch (slot) {
        case 1:
            return {node.command1, node.param1, node.value1};
        case 2:
            return {node.command2, node.param2, node.value2};
        case 3:
            return {node.command3, node.param3, node.value3};
        // Any number other than 1 to 3 gives the fourth slot, 0 and 5 included.
        default:
            return {node.command4, node.param4, node.value4};
    }
}

bool IsAction(std::int32_t command) {
    using Command = TagManager::Table::Tag::Command;
    switch (static_cast<Command>(command)) {
        case Command::Unlock:
        case Command::Show:
        case Command::Set:
        case Command::Play:
        case Command::Stop:
        case Command::Add:
        case Command::Sub:
        case Command::Transite:
        case Command::SnapToTop:
            return true;
        default:
            return false;
    }
}

// `index` counts from 0: a node with two links takes 0 and 1, while 2 throws.
std::int32_t Link(const ChatData& node, std::size_t index) {
    if (index >= node.nextIndices.size()) {
        throw Platform::ArgumentOutOfRange("node " + std::to_string(node.num) + " has no link " +
                                           std::to_string(index) + " (it has " +
                                           std::to_string(node.nextIndices.size()) + ")");
    }
    // Links are stored unsigned; a chat id is a signed 32-bit number.
    return static_cast<std::int32_t>(node.nextIndices[index]);
}

}  // namespace Corvane::UI::ChatNodes
