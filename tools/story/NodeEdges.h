#pragma once
// The ways the chat can leave a node, as the runner takes them: where to, on which answer,
// when (every condition holds, one fails, always, at random), which slots' conditions decide
// and which slots' commands run on the way. The lint follows them through a chapter and the
// graph draws them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/ChatData.h"

namespace StoryTools {

// One command slot of a record, as the runner reads it.
struct Slot {
    std::int32_t command = 0;
    std::int32_t parameter = 0;
    std::string value;
};

std::array<Slot, 4> SlotsOf(const ChatData& node);

struct Edge {
    enum class When { Always, ConditionsHold, ConditionFails, Random };

    // The link's node; 0 when the chat stops there; none when the node has no such link
    // (the runner stops with an error).
    std::optional<std::int32_t> to;
    std::size_t link = 0;  // its index in nextIndices
    int answer = -1;       // the answer (0 for the first button), or -1 for a plain node
    When when = When::Always;
    std::vector<int> conditionSlots;  // slots (0 to 3) whose conditions decide, in test order
    std::vector<int> commandSlots;    // slots whose commands run on the way, in order
};

// Every way out of a node: two per answer of a two-answer choice with a condition, one per
// answer otherwise; the first link, and the second when a condition can fail, of a plain node;
// every link of a random one. A node of a kind the chat does not know stops the run: none.
std::vector<Edge> EdgesOf(const ChatData& node);

// 2, 3 or 4 for a choice, 0 for any other node.
int AnswerCountOf(const ChatData& node);

// "Add Character 1,5": a slot as the script writes it.
std::string SlotText(const Slot& slot);

}  // namespace StoryTools
