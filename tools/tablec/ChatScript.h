#pragma once
// The chat script of one chapter, as a story writer writes it (content/README.md has the
// format): speakers declared once, one node per header line with its id and kind, then the
// node's delay, links, command slots and, for choices, its answers.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Diagnostics.h"
#include "tables/ChatData.h"

namespace TableCompiler {

// A command slot as written: verb, parameter, value text and the line it is on.
struct ScriptSlot {
    std::int32_t command = 0;
    std::int32_t parameter = 0;
    std::string value;
    int line = 0;
};

struct ScriptNode {
    ChatData node;
    std::string text;           // the English words: choices joined by "/"
    bool translatable = false;  // words for translators, not a resource name
    int answers = 0;            // choice nodes: how many answers the text holds
    int line = 0;
    // Every command slot written for the node, in its slot or not (a fifth one is reported).
    std::vector<ScriptSlot> slots;
    // The line of the command that went into each of the record's four slots (0: empty), and
    // of each answer of a choice in its place, so that what a later stage finds about a slot
    // or an answer of the record names the line it was written on.
    std::array<int, 4> slotLines{};
    std::vector<int> answerLines;
    // The line of the 'next' or 'random' that wrote each link; 0 for a link that follows from
    // the file (the next node, an answer's second link copied from its first).
    std::vector<int> linkLines;
};

// A speaker as declared: its nodes take these values.
struct ScriptSpeaker {
    std::string name;
    std::int32_t thumbnail = 0;
    std::int32_t nameCode = 0;
    std::int32_t position = 0;
    int line = 0;
    bool broken = false;  // its line had an error (reported); its values are not to be trusted
};

struct ChapterScript {
    int chapter = 0;
    int chapterLine = 0;  // the line of the 'chapter N' statement
    std::string file;
    std::vector<ScriptNode> nodes;
    std::vector<ScriptSpeaker> speakers;
    // Every id a node header gives, its node well written or not, so that links to a node
    // with an error in its header are not reported as well.
    std::set<std::int32_t> ids;
    // Nodes whose header had an error: no records, but their slots and links are checked.
    std::vector<ScriptNode> brokenNodes;
    bool complete = true;     // read without an error
    bool idsComplete = true;  // every header's id could be read, so an id not found is missing
};

// Reads as much of a script as can be read, reporting every error on its line, so that the
// nodes that are well written can be checked in the same run. A script without a 'chapter'
// line is read as the chapter of its file, `fileChapter`.
ChapterScript ParseChatScript(std::string_view text, std::string file, int fileChapter,
                              Diagnostics& diagnostics);

}  // namespace TableCompiler
