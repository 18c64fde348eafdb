#pragma once
// The chat script of one chapter, as a story writer writes it (content/README.md has the
// format): speakers declared once, one node per header line with its id and kind, then the
// node's delay, links, command slots and, for choices, its answers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Diagnostics.h"
#include "tables/ChatData.h"

namespace TableCompiler {

struct ScriptNode {
    ChatData node;
    std::string text;           // the English words: choices joined by "/"
    bool translatable = false;  // words for translators, not a resource name
    int answers = 0;            // choice nodes: how many answers the text holds
    int line = 0;
    std::array<int, 4> slotLines{};  // the line of each command slot, 0 for an empty slot
};

struct ChapterScript {
    int chapter = 0;
    int chapterLine = 0;  // the line of the 'chapter N' statement
    std::string file;
    std::vector<ScriptNode> nodes;
};

std::optional<ChapterScript> ParseChatScript(std::string_view text, std::string file,
                                             Diagnostics& diagnostics);

// Whether a node of this kind carries words (as opposed to a picture or clip name, or nothing).
bool IsTextKind(std::int32_t type);
bool IsResourceKind(std::int32_t type);
int AnswerCount(std::int32_t type);  // 0 for a node that is not a choice

// The reason a slot's value cannot work with its command and parameter, or empty.
std::string CheckSlotValue(std::int32_t command, std::int32_t parameter, std::string_view value);

}  // namespace TableCompiler
