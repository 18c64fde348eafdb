/*
 * Works out the ways out of a chat node from its type, its four command slots and its links.
 * EdgesOf chooses among four layouts: a two-answer choice, a choice with more answers, a random
 * node and a plain one. Where conditions can decide, AddDecided makes a pair of edges, one for
 * holding and one for failing; LinkEdge fills in the target of each edge. Nothing is evaluated
 * here: an edge only records which slots decide and which run.
 */
#include "story/NodeEdges.h"

#include "tablec/ScriptForms.h"
#include "tables/TagManager.h"

namespace StoryTools {
namespace {

using Tag = TagManager::Table::Tag;

constexpr std::int32_t LastKnownType = static_cast<std::int32_t>(Tag::NodeType::Select4);

bool IsCondition(const Slot& slot) {
    return TableCompiler::IsCondition(slot.command);
}

// A link index past the end of nextIndices leaves `to` empty, which is different from a link
// holding 0, where the chat stops.
Edge LinkEdge(const ChatData& node, std::size_t link, int answer, Edge::When when) {
    Edge edge;
    edge.link = link;
    edge.answer = answer;
    edge.when = when;
    if (link < node.nextIndices.size()) edge.to = static_cast<std::int32_t>(node.nextIndices[link]);
    return edge;
}

// Links `first` (when every condition of `slots` holds, or always without one) and
// `first + 1` (when one fails), with the slots' commands on both.
void AddDecided(const ChatData& node, const std::array<Slot, 4>& all, std::vector<int> slots,
                std::size_t first, int answer, std::vector<Edge>& edges) {
    std::vector<int> conditions;
    for (int s : slots)
        if (IsCondition(all[static_cast<std::size_t>(s)])) conditions.push_back(s);
    const bool decided = !conditions.empty();
    // Without a condition this is the only edge and `first + 1` is never looked at, even if the
    // node has such a link.
    Edge hold =
        LinkEdge(node, first, answer, decided ? Edge::When::ConditionsHold : Edge::When::Always);
    hold.conditionSlots = conditions;
    hold.commandSlots = slots;
    edges.push_back(hold);
    if (!decided) return;
    // The failing way lists the same command slots as the holding one, so a walker must run them
    // on both.
    Edge fail = LinkEdge(node, first + 1, answer, Edge::When::ConditionFails);
    fail.conditionSlots = conditions;
    fail.commandSlots = slots;
    edges.push_back(fail);
}

}  // namespace

std::array<Slot, 4> SlotsOf(const ChatData& node) {
    return {Slot{node.command1, node.param1, node.value1},
            Slot{node.command2, node.param2, node.value2},
            Slot{node.command3, node.param3, node.value3},
            Slot{node.command4, node.param4, node.value4}};
}

int AnswerCountOf(const ChatData& node) {
    return TableCompiler::AnswerCount(node.type);
}

std::vector<Edge> EdgesOf(const ChatData& node) {
    std::vector<Edge> edges;
    // A negative type or one above Select4 gives no edges at all, so a walk ends at such a node.
    if (node.type < 0 || node.type > LastKnownType) return edges;
    const auto slots = SlotsOf(node);
    const int answers = AnswerCountOf(node);
    // Each answer owns two slots and two links. The first button tests slots 0 and 1 and takes
    // link 0 or, on failure, link 1; the second tests slots 2 and 3 and takes link 2 or 3.
    if (answers == 2) {
        AddDecided(node, slots, {0, 1}, 0, 0, edges);
        AddDecided(node, slots, {2, 3}, 2, 1, edges);
    } else if (answers > 0) {
        // Each answer runs its own slot and takes its own link; nothing is tested.
        for (int a = 0; a < answers; ++a) {
            Edge edge = LinkEdge(node, static_cast<std::size_t>(a), a, Edge::When::Always);
            edge.commandSlots = {a};
            edges.push_back(edge);
        }
    } else if (node.selectIndexRandom) {
        // All four slots run whichever link is drawn, so every edge lists them; a condition among
        // them decides nothing here.
        for (std::size_t link = 0; link < node.nextIndices.size(); ++link) {
            Edge edge = LinkEdge(node, link, -1, Edge::When::Random);
            edge.commandSlots = {0, 1, 2, 3};
            edges.push_back(edge);
        }
        // A random node without links has nowhere to go: the runner stops with an error.
        if (node.nextIndices.empty()) edges.push_back(LinkEdge(node, 0, -1, Edge::When::Random));
    } else {
        // A plain node tests the conditions of all four slots together: link 0 when all hold, link
        // 1 when one fails.
        AddDecided(node, slots, {0, 1, 2, 3}, 0, -1, edges);
    }
    return edges;
}

std::string SlotText(const Slot& slot) {
    std::string text(Tag::Name(Tag::CommandNames, slot.command));
    // Commands and parameters without a name are shown by number, so the text still identifies the
    // slot.
    if (text.empty()) text = "command " + std::to_string(slot.command);
    // A parameter of 0 is left out only when the value is empty too; with a value it is written,
    // so that the value isn't taken for the parameter.
    if (slot.parameter != 0 || !slot.value.empty()) {
        const std::string_view parameter = Tag::Name(Tag::ParameterNames, slot.parameter);
        text += " " + (parameter.empty() ? "parameter " + std::to_string(slot.parameter)
                                         : std::string(parameter));
    }
    if (!slot.value.empty()) text += " " + slot.value;
    return text;
}

}  // namespace StoryTools
