#pragma once
// Looking up the nodes of the chat script and naming their kinds, for the chat view's
// routines and layout.
#include <cstdint>
#include <string>

#include "tables/ChatData.h"
#include "tables/TagManager.h"

namespace Corvane::UI::ChatNodes {

using NodeType = TagManager::Table::Tag::NodeType;

// The node numbered `id`; LookupError "the chat script has no node <id>" when it is not loaded.
const ChatData& At(std::int32_t id);

// Whether the node's type is one the chat knows (0 to 14).
bool IsKnownType(std::int32_t type);
bool Is(const ChatData& node, NodeType type);

// "NormalDialog", or "type 15" for a value the chat does not know: for messages.
std::string TypeName(std::int32_t type);

// One of the node's four command slots: a condition or an action, in the script's vocabulary.
struct CommandSlot {
    std::int32_t command;
    std::int32_t parameter;
    const std::string& value;
};
// Slot 1 to 4 of the node (a number outside reads as slot 4).
CommandSlot Slot(const ChatData& node, int slot);

// Whether the command does something when run: None, the conditions and values outside the
// vocabulary do nothing.
bool IsAction(std::int32_t command);

// Link `index` of the node; ArgumentOutOfRange naming the node when it has no such link.
std::int32_t Link(const ChatData& node, std::size_t index);

}  // namespace Corvane::UI::ChatNodes
