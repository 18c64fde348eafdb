/*
 * Walks the nodes of a story already read and reports faults in how they connect and in what their
 * command slots hold. CheckStoryShape and CheckValues are the two entries; both pass over chapters
 * not marked as checked and only add to the report, leaving the story untouched. The shape checks
 * look ids up through Story::Find, so Story::Index must have run before them. Slots and edges come
 * from StoryTools, worked out from each node's record.
 */
#include "lint/StoryChecks.h"

#include <set>

#include "chat/ScriptValue.h"
#include "lint/Roots.h"
#include "story/NodeEdges.h"
#include "story/Reachable.h"
#include "tables/TagManager.h"

namespace StoryLint {
namespace {

using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;
namespace ScriptValue = Corvane::UI::ScriptValue;

std::string NodeLabel(const StoryNode& node) {
    return "node " + std::to_string(node.record.num);
}

// Gathers the chapter's roots, lets ReachableNodes follow the links from them, then reports each
// node of the chapter missing from the resulting set.
void CheckReachable(const Story& story, const StoryChapter& chapter, Report& report) {
    std::vector<std::int32_t> roots;
    for (const Root& root : RootsOf(story, chapter)) roots.push_back(root.node);
    const std::set<std::int32_t> reached =
        StoryTools::ReachableNodes(roots, chapter.chapter, [&](std::int32_t id) -> const ChatData* {
            // The lookup covers the whole story, and an id with no node gives null.
            const StoryNode* node = story.Find(id);
            return node ? &node->record : nullptr;
        });
    for (const StoryNode& node : chapter.nodes) {
        if (reached.contains(node.record.num)) continue;
        report.Warning("unreachable", node.at,
                       NodeLabel(node) +
                           " is never reached: no link leads to it from the chapter's first "
                           "node, a checkpoint or a node where play resumes after an ending");
    }
}

void CheckLinksAndEndings(const Story& story, const StoryChapter& chapter, Report& report) {
    for (const StoryNode& node : chapter.nodes) {
        const auto slots = StoryTools::SlotsOf(node.record);
        // Holds slot numbers of this node only, so it starts empty for each node.
        std::set<int> warned;  // a Show is named once, whichever ways go on after it
        for (const StoryTools::Edge& edge : StoryTools::EdgesOf(node.record)) {
            // A link that is absent or 0 leads to no node, so there is neither a chapter to
            // compare nor a place the chat goes on to.
            if (!edge.to || *edge.to == 0) continue;
            const int other = ChapterOfId(*edge.to);
            // The chapter is read from the id: 30000100 / 10000000 is 3, so a node of chapter 2
            // that goes there is reported. An id that no node has is not reported here; for
            // stories read from tables, CheckRecords does that.
            if (other != chapter.chapter && story.Find(*edge.to)) {
                report.Error("link", node.LinkAt(edge.link),
                             NodeLabel(node) + " goes on to " + std::to_string(*edge.to) +
                                 " of chapter " + std::to_string(other) +
                                 ", but the chat holds only the chapter it plays; end the "
                                 "chapter with a Show whose ending resumes there");
            }
            for (int s : edge.commandSlots) {
                const auto shown = ShownBy(slots[static_cast<std::size_t>(s)]);
                // The Show test comes first, so only slots that hand over to a screen enter the
                // set. When two edges both list slot 1, the second insert fails and the slot is
                // not reported again.
                if (!shown || !warned.insert(s).second) continue;
                report.Warning("ending", node.SlotAt(s),
                               NodeLabel(node) + ": '" +
                                   StoryTools::SlotText(slots[static_cast<std::size_t>(s)]) +
                                   "' hands over to its screen, but the chat goes on to " +
                                   std::to_string(*edge.to) +
                                   " behind it; end the node with 'next end'");
            }
        }
    }
}

// What is wrong with one slot's value; CheckValues turns `error` into the severity, true for an
// error and false for a warning. `what` is worded to follow the quoted slot text in the message.
struct ValueProblem {
    bool error = true;
    std::string what;
};

bool IsComparison(Command c) {
    return c == Command::Is || c == Command::Bigger || c == Command::BiggerOrEqual ||
           c == Command::Less || c == Command::LessOrEqual;
}

// How the runner reads a slot's value: the error it stops with, what it does instead, or
// nothing when the value is sound.
std::optional<ValueProblem> ProblemOf(const StoryTools::Slot& slot) {
    const auto c = static_cast<Command>(slot.command);
    const auto p = static_cast<Parameter>(slot.parameter);
    // Both parses are tried for each slot whatever its command; the tests below pick the one that
    // matters.
    const bool integer = ScriptValue::ParseInt32(slot.value).has_value();
    const bool pair = ScriptValue::ParsePair(slot.value).has_value();
    const auto stops = [](const char* message) {
        return ValueProblem{true, std::string("the chat stops with \"") + message + "\""};
    };
    if (c == Command::Contains && !integer) return stops("Cannot parse the value to int");
    // The number of parts is tested before the numbers, so each fault gets its own message: '5'
    // has one part and is incomplete, while '5,x' has two parts but does not parse.
    if (IsComparison(c)) {
        if (ScriptValue::SplitAtCommas(slot.value).size() != 2)
            return stops("The value is incomplete");
        if (!pair) return stops("Cannot parse the value to int");
    }
    if (c == Command::Unlock && !integer) return stops("Cannot parse the value to integer type.");
    if (c == Command::Show && !integer) return stops("Cannot parse the value to integer type");
    if (c == Command::Transite && !integer) return stops("Cannot parse the value to integer value");
    // From here on the findings are warnings, as the run goes on. The parameter decides what form
    // the value needs: a pair for Character, one integer for Route.
    const bool statCommand = c == Command::Set || c == Command::Add || c == Command::Sub;
    if (statCommand && p == Parameter::Character && !pair)
        return ValueProblem{false, "does nothing: the value is not 'CHARACTER,AMOUNT'"};
    if (c == Command::Set && p == Parameter::Route && !integer)
        return ValueProblem{false, "does nothing: the value is not a route number"};
    // An empty value is let through without a warning; only text that is present but is not an
    // integer is reported.
    if (statCommand && p == Parameter::Event && !integer && !slot.value.empty()) {
        return ValueProblem{false,
                            "sets the event of the node's own number: the value is not a number"};
    }
    return std::nullopt;
}

}  // namespace

void CheckStoryShape(const Story& story, Report& report) {
    for (const StoryChapter& chapter : story.chapters) {
        if (!chapter.checked) continue;
        CheckReachable(story, chapter, report);
        CheckLinksAndEndings(story, chapter, report);
    }
}

// Tests the four command slots of each node one at a time through ProblemOf, independently of the
// links, so a node that is never reached has its values checked too.
void CheckValues(const Story& story, Report& report) {
    for (const StoryChapter& chapter : story.chapters) {
        if (!chapter.checked) continue;
        for (const StoryNode& node : chapter.nodes) {
            const auto slots = StoryTools::SlotsOf(node.record);
            for (int s = 0; s < 4; ++s) {
                const auto problem = ProblemOf(slots[static_cast<std::size_t>(s)]);
                if (!problem) continue;
                // SlotAt gives the slot's own place, or the node's header when none was recorded
                // for the slot.
                report.Add(problem->error ? Severity::Error : Severity::Warning, "value",
                           node.SlotAt(s),
                           NodeLabel(node) + ": '" +
                               StoryTools::SlotText(slots[static_cast<std::size_t>(s)]) + "' " +
                               problem->what);
            }
        }
    }
}

}  // namespace StoryLint
