#pragma once
// Small stories for the story tools' tests: nodes of a type, with a slot set, in a map.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tables/ChatData.h"
#include "tables/TableFileWriter.h"
#include "tables/TagManager.h"

namespace GraphTesting {

using Tag = TagManager::Table::Tag;

inline ChatData Node(std::int32_t num, Tag::NodeType type, std::vector<std::uint32_t> next) {
    ChatData node = Platform::Testing::ChatNode(num, std::move(next));
    node.type = static_cast<std::int32_t>(type);
    return node;
}

// `node` with command slot `slot` (0 to 3) set.
inline ChatData With(ChatData node, int slot, Tag::Command command, Tag::Parameter parameter,
                     const std::string& value) {
    std::int32_t* commands[] = {&node.command1, &node.command2, &node.command3, &node.command4};
    std::int32_t* parameters[] = {&node.param1, &node.param2, &node.param3, &node.param4};
    std::string* values[] = {&node.value1, &node.value2, &node.value3, &node.value4};
    *commands[slot] = static_cast<std::int32_t>(command);
    *parameters[slot] = static_cast<std::int32_t>(parameter);
    *values[slot] = value;
    return node;
}

inline std::map<std::int32_t, ChatData> StoryOf(const std::vector<ChatData>& nodes) {
    std::map<std::int32_t, ChatData> story;
    for (const ChatData& node : nodes) story.emplace(node.num, node);
    return story;
}

}  // namespace GraphTesting
