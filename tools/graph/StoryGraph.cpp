/*
 * Turns one chapter's script into DOT text, with nodes first and edges last. ChapterGraph first
 * indexes the node numbers and the End records, then walks the script twice: once to write the
 * boxes, once to gather the edges in a string of their own. Gathering the edges also finds out
 * which foreign nodes are named and whether play can stop, so those extra boxes are written after
 * that walk and before the edges. Coverage changes only whether something is drawn dashed, not
 * what is drawn.
 */
#include "graph/StoryGraph.h"

#include <map>
#include <optional>
#include <set>

#include "story/NodeEdges.h"
#include "tablec/ScriptForms.h"
#include "tablec/Text.h"
#include "tables/TagManager.h"

namespace StoryGraph {
namespace {

using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using StoryTools::Coverage;
using StoryTools::Edge;
using TableCompiler::ScriptNode;

// Dividing a node number by this gives its chapter: 20000005 / 10000000 = 2.
constexpr std::int32_t ChapterSpan = 10'000'000;
constexpr std::size_t LabelLength = 40;

// A DOT string's inside: quotes and backslashes escaped, line breaks as "\n".
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// At most LabelLength characters (not bytes), with "..." when cut.
std::string Shortened(std::string_view text) {
    std::size_t characters = 0, i = 0;
    for (; i < text.size(); ++i) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the other bytes are
        // counted. The count is compared before it is raised: 40 characters pass uncut, and the
        // first byte of the 41st ends the text at i, which never splits a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == LabelLength)
            return std::string(text.substr(0, i)) + "...";
    }
    return std::string(text);
}

// A chat text as the chat shows it: ';' is a line break.
std::string Shown(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ';') c = '\n';
    return out;
}

// The letter is needed because a DOT name that starts with a digit must be a plain number; it also
// keeps nodes apart from the box named "end".
std::string Id(std::int32_t node) {
    return "n" + std::to_string(node);
}

struct Look {
    const char* fill;
    const char* shape;
};

Look LookOf(std::int32_t type) {
    switch (static_cast<NodeType>(type)) {
        case NodeType::NormalDialog:
            return {"#DDE6F5", "box"};
        case NodeType::NomalDialog_Focused:
            return {"#F5DDC8", "box"};
        case NodeType::Monolog:
            return {"#E6DDF5", "box"};
        case NodeType::Select:
        case NodeType::Select3:
        case NodeType::Select4:
            return {"#FFE3A8", "hexagon"};
        case NodeType::SystemMessage:
        case NodeType::SystemMessage2:
            return {"#EEEEEE", "box"};
        case NodeType::Image:
        case NodeType::Image_ForcePopup:
        case NodeType::Artifact:
            return {"#D5EDD9", "box"};
        case NodeType::Animation:
            return {"#CDEBEB", "box"};
        case NodeType::Stat:
            return {"#FFF6C8", "box"};
        default:  // Blank, Blank_Playsound
            return {"#E0E0E0", "box"};
    }
}

// What a Show slot hands over to: its kind's mark, look and End record.
struct Handover {
    std::string mark;  // "Death 5001"
    Look look;
    std::int32_t end = 0;
};

// Gives nothing unless the command is Show, the value parses as a number and the parameter is
// Death, Dream or End. Show with Death and " 5001 " gives the mark "Death 5001", a red octagon and
// end 5001.
std::optional<Handover> HandoverOf(const StoryTools::Slot& slot) {
    if (slot.command != static_cast<std::int32_t>(Tag::Command::Show)) return std::nullopt;
    const auto end = TableCompiler::ParseInt32(TableCompiler::Trim(slot.value));
    if (!end) return std::nullopt;
    const std::string number = std::to_string(*end);
    switch (static_cast<Tag::Parameter>(slot.parameter)) {
        case Tag::Parameter::Death:
            return Handover{"Death " + number, {"#E5534B", "octagon"}, *end};
        case Tag::Parameter::Dream:
            return Handover{"Dream " + number, {"#9FB6E0", "octagon"}, *end};
        case Tag::Parameter::End:
            return Handover{"Ending " + number, {"#FFC66B", "doubleoctagon"}, *end};
        default:
            return std::nullopt;
    }
}

// Good for one call of Dot: the outside nodes and the stop flags pile up while the edges are
// written and are not reset. It keeps references to the sources and the script, which must outlive
// it.
class ChapterGraph {
public:
    ChapterGraph(const TableCompiler::Sources& sources, const TableCompiler::ChapterScript& script,
                 const Coverage* coverage)
        : _sources(sources), _script(script), _coverage(coverage) {
        for (const auto& n : script.nodes) _own.insert(n.node.num);
        for (const auto& end : sources.catalogues.Of<End>().records) _resets[end.num] = end.resetID;
        // Numbers from the whole content, so that Outside can tell a node of another chapter from
        // one that does not exist.
        for (const auto& chapter : sources.chapters)
            for (const auto& n : chapter.nodes) _everywhere.insert(n.node.num);
    }

    std::string Dot() {
        _out = "digraph chapter" + std::to_string(_script.chapter) + " {\n";
        _out += "  graph [label=\"Chapter " + std::to_string(_script.chapter) +
                "\", labelloc=t, fontname=\"Noto Sans\", rankdir=TB];\n";
        _out +=
            "  node [shape=box, style=\"rounded,filled\", fontname=\"Noto Sans\", "
            "fontsize=10];\n";
        _out += "  edge [fontname=\"Noto Sans\", fontsize=9];\n";
        for (const auto& n : _script.nodes) Node(n);
        // Edges fills _outside, _stops and _stopReached through its calls, so it has to run for
        // the whole script before the loop and the test below read them.
        std::string edges;
        for (const auto& n : _script.nodes) edges += Edges(n);
        for (std::int32_t id : _outside) Outside(id);
        // The "end" box appears only if something leads to it, and is dashed when coverage is
        // given but none of the edges into it was reached.
        if (_stops) {
            _out += "  end [shape=doublecircle, label=\"end\", width=0.4, fillcolor=\"#FFFFFF\"" +
                    std::string(_coverage && !_stopReached ? ", style=\"filled,dashed\"" : "") +
                    "];\n";
        }
        _out += edges + "}\n";
        return std::move(_out);
    }

private:
    std::string Speaker(const ChatData& node) const {
        // A nameCode of 0 means no speaker; a code without a matching record also gives an empty
        // prefix.
        for (const Language& s : _sources.uiStrings.records)
            if (node.nameCode != 0 && s.num == node.nameCode) return s.content + ": ";
        return "";
    }

    void Node(const ScriptNode& n) {
        const ChatData& node = n.node;
        Look look = LookOf(node.type);
        std::string label =
            std::to_string(node.num) + " " + std::string(Tag::Name(Tag::NodeTypeNames, node.type));
        // With several handovers in one node each adds its mark to the label, but the last one
        // decides the colour and shape.
        for (const auto& slot : StoryTools::SlotsOf(node)) {
            if (const auto handover = HandoverOf(slot)) {
                look = handover->look;
                label += "\n" + handover->mark;
            }
        }
        // In a node with answers the text holds the answers themselves, which Edges writes on the
        // links, so it is left out of the box. The speaker's name counts towards the length limit.
        if (!n.text.empty() && StoryTools::AnswerCountOf(node) == 0)
            label += "\n" + Shortened(Speaker(node) + Shown(n.text));
        const bool dashed = _coverage && !_coverage->HasNode(node.num);
        // A node's own style replaces the default set in Dot, so the dashed form has to repeat
        // "rounded,filled".
        _out += "  " + Id(node.num) + " [label=\"" + Escaped(label) + "\", shape=" + look.shape +
                ", fillcolor=\"" + look.fill + "\"" +
                (dashed ? ", style=\"rounded,filled,dashed\"" : "") + "];\n";
    }

    // A node of another chapter, or one that does not exist, that a link or a resume names.
    void Outside(std::int32_t id) {
        const bool exists = _everywhere.contains(id);
        const std::string where =
            exists ? "chapter " + std::to_string(id / ChapterSpan) : "no such node";
        // The line break is already in DOT's escaped form here; passing it through Escaped would
        // double the backslash.
        _out += "  " + Id(id) + " [label=\"" + std::to_string(id) + "\\n(" + where +
                ")\", fillcolor=\"#FFFFFF\", color=\"" + (exists ? "#808080" : "#E5534B") +
                "\"];\n";
    }

    // Besides naming the target it records what Dot must still draw: the "end" box, or a box for a
    // node outside this chapter. The set keeps a foreign node named by several links to one box.
    std::string Target(std::int32_t to) {
        if (to == Coverage::End) {
            _stops = true;
            return "end";
        }
        if (!_own.contains(to)) _outside.insert(to);
        return Id(to);
    }

    static std::string Condition(const std::array<StoryTools::Slot, 4>& slots, const Edge& edge) {
        std::string text;
        for (int s : edge.conditionSlots)
            text += (text.empty() ? "" : " and ") +
                    StoryTools::SlotText(slots[static_cast<std::size_t>(s)]);
        return text;
    }

    std::string Edges(const ScriptNode& n) {
        const ChatData& node = n.node;
        const auto slots = StoryTools::SlotsOf(node);
        std::vector<std::string_view> answers;
        if (StoryTools::AnswerCountOf(node) > 0) answers = TableCompiler::Split(n.text, '/');
        std::string out;
        for (const Edge& edge : StoryTools::EdgesOf(node)) {
            if (!edge.to) continue;  // a link the node lacks: the compiler says so
            std::vector<std::string> lines;
            if (edge.answer >= 0) {
                const std::size_t a = static_cast<std::size_t>(edge.answer);
                // Answers count from 0 in the edge but from 1 in the label. An answer with no text
                // in the split list still gets its number, as in "3: ".
                lines.push_back(std::to_string(edge.answer + 1) + ": " +
                                Shortened(a < answers.size() ? Shown(answers[a]) : ""));
            }
            if (edge.when == Edge::When::ConditionsHold)
                lines.push_back("if " + Condition(slots, edge));
            if (edge.when == Edge::When::ConditionFails)
                lines.push_back("unless " + Condition(slots, edge));
            if (edge.when == Edge::When::Random) lines.push_back("at random");
            for (int s : edge.commandSlots) {
                const auto& slot = slots[static_cast<std::size_t>(s)];
                // Empty slots are passed over, and conditions too, since they belong to the "if"
                // and "unless" lines.
                if (slot.command != 0 && !TableCompiler::IsCondition(slot.command))
                    lines.push_back(StoryTools::SlotText(slot));
            }
            std::string label;
            for (const std::string& line : lines) label += (label.empty() ? "" : "\n") + line;
            // Two answers may lead to the same node, and then the edge alone cannot tell which one
            // was picked. If only answer 1 was chosen, HasEdge holds for both, and HasAnswer
            // leaves the line of answer 2 dashed.
            const bool reached =
                !_coverage ||
                (_coverage->HasEdge(node.num, *edge.to) &&
                 (edge.answer < 0 || _coverage->HasAnswer(node.num, edge.answer + 1)));
            if (reached && *edge.to == Coverage::End) _stopReached = true;
            out += "  " + Id(node.num) + " -> " + Target(*edge.to);
            std::string attributes;
            if (!label.empty()) attributes += "label=\"" + Escaped(label) + "\"";
            if (!reached)
                attributes += std::string(attributes.empty() ? "" : ", ") + "style=dashed";
            out += attributes.empty() ? ";\n" : " [" + attributes + "];\n";
        }
        for (const auto& slot : slots) {
            const auto handover = HandoverOf(slot);
            // A slot without a handover and an End record that is not known both end up as
            // _resets.end(), so one test skips them.
            const auto reset = handover ? _resets.find(handover->end) : _resets.end();
            if (reset == _resets.end()) continue;
            // constraint=false keeps this line out of the ranking, so a jump back to an earlier
            // node does not pull the layout out of order.
            out += "  " + Id(node.num) + " -> " + Target(reset->second) +
                   " [label=\"resumes\", style=dotted, color=\"#808080\", constraint=false];\n";
        }
        return out;
    }

    const TableCompiler::Sources& _sources;
    const TableCompiler::ChapterScript& _script;
    const Coverage* _coverage;
    std::set<std::int32_t> _own, _everywhere, _outside;
    std::map<std::int32_t, std::int32_t> _resets;  // End record to where play resumes
    bool _stops = false;
    bool _stopReached = false;
    std::string _out;
};

}  // namespace

std::string ChapterDot(const TableCompiler::Sources& sources, int chapter,
                       const StoryTools::Coverage* coverage) {
    // The first script with this chapter number is drawn; without one the text is empty.
    for (const auto& script : sources.chapters)
        if (script.chapter == chapter) return ChapterGraph(sources, script, coverage).Dot();
    return "";
}

}  // namespace StoryGraph
