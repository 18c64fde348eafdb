/*
 * Works out what is known of the story state on arrival at each node a chapter's play can reach,
 * and reports decided conditions and bad stops from it. Run seeds the roots, then takes waiting
 * nodes one by one: Leave tries each edge, Through carries the facts over it, and Arrive joins
 * them into the target and queues that node again if they changed. Conditions are judged only once
 * nothing is waiting, because until then a node's facts may cover just some of the ways to it.
 */
#include "lint/ConditionCheck.h"

#include <deque>
#include <map>
#include <optional>
#include <set>

#include "chat/ScriptValue.h"
#include "lint/Facts.h"
#include "lint/Roots.h"
#include "tables/TagManager.h"

namespace StoryLint {
namespace {

using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;
using StoryTools::Edge;

std::string NodeLabel(std::int32_t id) {
    return "node " + std::to_string(id);
}

// Why a condition is decided, in the writer's terms.
std::string Reason(const StoryTools::Slot& slot, const Facts& facts, Tri result) {
    const auto c = static_cast<Command>(slot.command);
    const auto p = static_cast<Parameter>(slot.parameter);
    const std::string value(slot.value);
    // This follows the cases of Facts::Test and has to change with it. There an achievement,
    // history or route is either Yes or Unknown, so their text needs no wording for No.
    if (c == Command::Contains) {
        switch (p) {
            case Parameter::Event:
                return result == Tri::Yes ? "event " + value + " is set on every way here"
                                          : "event " + value + " is not set on any way here";
            case Parameter::Achievement:
            case Parameter::History:
            case Parameter::Route:
                return "it is unlocked on every way here";
            default:
                return "Contains tests only Event, Achievement, History and Route";
        }
    }
    if (p != Parameter::Character && p != Parameter::CharToChar)
        return "a comparison tests only Character and CharToChar";
    // For Character the pair is a character and the number it is compared with; for CharToChar
    // both halves are characters.
    const auto pair = Corvane::UI::ScriptValue::ParsePair(slot.value);
    if (p == Parameter::CharToChar && pair && pair->a == pair->b)
        return "it compares character " + std::to_string(pair->a) + " with itself";
    // A range of 5 to 5 reads "character 3's statistic is 5", one of 2 to 9 reads "between 2 and
    // 9".
    const auto bounds = [&](std::int32_t character) {
        const Range r = facts.Stat(character);
        return "character " + std::to_string(character) + "'s statistic is " +
               (r.lo == r.hi ? std::to_string(r.lo)
                             : "between " + std::to_string(r.lo) + " and " + std::to_string(r.hi));
    };
    if (!pair) return "";
    if (p == Parameter::Character) return bounds(pair->a) + " here";
    return bounds(pair->a) + " and " + bounds(pair->b) + " here";
}

// Holds the state of the search through one chapter. It keeps references to the story, chapter and
// report, which must outlive it.
class ChapterFlow {
public:
    ChapterFlow(const Story& story, const StoryChapter& chapter, Report& report)
        : _story(story), _chapter(chapter), _report(report) {}

    void Run() {
        for (const Root& root : RootsOf(_story, _chapter)) {
            // After a checkpoint or an ending the state is known to be fresh. Other roots start
            // with the default facts, where a statistic may have any allowed value.
            const bool reset =
                root.kind == Root::Kind::Checkpoint || root.kind == Root::Kind::AfterEnding;
            Arrive(root.node, reset ? Facts::Reset() : Facts());
        }
        // The loop comes to an end because joining only loosens facts: ranges grow up to the
        // limits of a statistic, sets of unlocks shrink, and decided events become unknown.
        while (!_work.empty()) {
            const std::int32_t id = _work.front();
            _work.pop_front();
            // Taken off the list before Leave runs, so that a node linking to itself can be queued
            // again when its own facts change.
            _queued.erase(id);
            Leave(*_story.Find(id), _in.at(id));
        }
        for (const StoryNode& node : _chapter.nodes) {
            // A node no way leads to has no entry, and its conditions are not judged.
            const auto it = _in.find(node.record.num);
            if (it != _in.end()) ReportConditions(node, it->second);
        }
        // A stop noted early still stands at the end, since a join can turn a shown ending into
        // one not shown on every way, but not back. The map holds one message per node and link.
        for (const auto& [stop, message] : _stops)
            _report.Error("no-ending", _story.Find(stop.first)->LinkAt(stop.second), message);
    }

private:
    void Arrive(std::int32_t id, const Facts& facts) {
        // The first arrival stores the facts as they are. Later ones are joined, and the node is
        // queued again only if that changed something: a statistic known as 3 to 3 met by 5 to 5
        // becomes 3 to 5, and a later 4 to 4 changes nothing.
        auto [it, added] = _in.try_emplace(id, facts);
        if (!added) {
            Facts joined = it->second;
            joined.JoinWith(facts);
            if (joined == it->second) return;
            it->second = std::move(joined);
        }
        // A node already waiting needs no second entry, because Run reads its facts from _in only
        // when its turn comes.
        if (_queued.insert(id).second) _work.push_back(id);
    }

    // The facts on the way out through `edge`, or none when the way cannot be taken.
    std::optional<Facts> Through(const StoryNode& node, const Edge& edge, Facts in) const {
        const auto slots = StoryTools::SlotsOf(node.record);
        const auto slot = [&](int s) { return slots[static_cast<std::size_t>(s)]; };
        std::optional<Facts> out;
        if (edge.when == Edge::When::ConditionFails) {
            // One condition fails after those before it held: each is a way of its own.
            Facts before = in;
            // With conditions A and B the ways out are "A fails" and "A holds, B fails"; the
            // result keeps what is true on both.
            for (int s : edge.conditionSlots) {
                Facts failing = before;
                if (failing.Assume(slot(s), false)) {
                    if (out)
                        out->JoinWith(failing);
                    else
                        out = failing;
                }
                // If this condition cannot hold, the runner never gets to the later ones, so they
                // add no way out.
                if (!before.Assume(slot(s), true)) break;
            }
        } else {
            out = in;
            for (int s : edge.conditionSlots) {
                if (!out->Assume(slot(s), true)) return std::nullopt;
            }
        }
        if (!out) return std::nullopt;
        // After an answer the runner already holds the chosen node while the answer's
        // commands run.
        const std::int32_t current = edge.answer >= 0 && edge.to ? *edge.to : node.record.num;
        // Commands come after the conditions, so the conditions see the state from before this
        // edge's own changes.
        for (int s : edge.commandSlots) out->Apply(slot(s), current);
        return out;
    }

    void Leave(const StoryNode& node, const Facts& in) {
        for (const Edge& edge : StoryTools::EdgesOf(node.record)) {
            if (!edge.to) continue;  // a link the node lacks is reported on its own
            const auto out = Through(node, edge, in);
            if (!out) continue;
            // A link of 0 is where the chat stops. It is judged on the facts after the edge's
            // commands, so a Show End on this very edge counts.
            if (*edge.to == 0) {
                if (!out->Ended()) {
                    _stops[{node.record.num, edge.link}] =
                        NodeLabel(node.record.num) +
                        ": the chat can stop here without an ending, a dream, a death or a next "
                        "chapter (no Show End, Dream or Death comes before on every way here)";
                }
                continue;
            }
            // Links into another chapter or to an unknown node are not followed; each chapter is
            // searched from its own roots.
            if (ChapterOfId(*edge.to) != _chapter.chapter || !_story.Find(*edge.to)) continue;
            Arrive(*edge.to, *out);
        }
    }

    // Each condition where the runner tests it, with what the ones before it tell.
    void ReportConditions(const StoryNode& node, const Facts& in) {
        const auto slots = StoryTools::SlotsOf(node.record);
        // Several edges can hang on the same list of conditions; the set has each list judged
        // once, so its warnings are not repeated.
        std::set<std::vector<int>> groups;
        for (const Edge& edge : StoryTools::EdgesOf(node.record))
            if (!edge.conditionSlots.empty()) groups.insert(edge.conditionSlots);
        for (const auto& group : groups) {
            Facts facts = in;
            for (int s : group) {
                const StoryTools::Slot& slot = slots[static_cast<std::size_t>(s)];
                const Tri result = facts.Test(slot);
                if (result != Tri::Unknown) {
                    _report.Warning(
                        "condition", node.SlotAt(s),
                        NodeLabel(node.record.num) + ": '" + StoryTools::SlotText(slot) +
                            (result == Tri::Yes ? "' always holds: " : "' never holds: ") +
                            Reason(slot, facts, result));
                }
                // The runner stops testing at the first condition that fails.
                if (result == Tri::No || !facts.Assume(slot, true)) break;
            }
        }
    }

    const Story& _story;
    const StoryChapter& _chapter;
    Report& _report;
    std::map<std::int32_t, Facts> _in;
    std::deque<std::int32_t> _work;
    std::set<std::int32_t> _queued;
    std::map<std::pair<std::int32_t, std::size_t>, std::string> _stops;  // node and link
};

}  // namespace

void CheckConditions(const Story& story, Report& report) {
    for (const StoryChapter& chapter : story.chapters) {
        // Each chapter gets a new ChapterFlow, so no facts pass from one chapter to the next.
        if (chapter.checked) ChapterFlow(story, chapter, report).Run();
    }
}

}  // namespace StoryLint
