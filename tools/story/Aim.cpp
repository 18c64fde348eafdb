#include "story/Aim.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>

#include "story/FactLines.h"
#include "tablec/Text.h"
#include "tables/TagManager.h"

namespace StoryTools {
namespace {

using TableCompiler::ParseInt32;
using TableCompiler::Trim;
using TableCompiler::Words;
using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;
using Op = StatGoal::Op;
using PR = TagManager::Table::PR;

constexpr int EventWeight = 20;
// A way followed this far without meeting a choice or an end is given up (a loop of nodes).
constexpr int LookaheadSteps = 500;
// How many choices after the one being answered a lookahead looks past, taking the best of
// each (a chapter has three or four).
constexpr int LookaheadChoices = 4;

constexpr std::int32_t Of(Parameter p) {
    return static_cast<std::int32_t>(p);
}

constexpr std::int32_t Of(Command c) {
    return static_cast<std::int32_t>(c);
}

struct OpName {
    Op op;
    std::string_view name;
};
constexpr OpName OpNames[] = {{Op::Less, "<"},
                              {Op::LessOrEqual, "<="},
                              {Op::Equal, "="},
                              {Op::BiggerOrEqual, ">="},
                              {Op::Bigger, ">"}};

std::optional<Op> OpOf(std::string_view name) {
    for (const OpName& o : OpNames)
        if (o.name == name) return o.op;
    return std::nullopt;
}

std::string_view NameOf(Op op) {
    for (const OpName& o : OpNames)
        if (o.op == op) return o.name;
    return "?";
}

// "3,20" as two numbers.
std::optional<std::pair<std::int32_t, std::int32_t>> PairOf(std::string_view value) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto a = ParseInt32(Trim(value.substr(0, comma)));
    const auto b = ParseInt32(Trim(value.substr(comma + 1)));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// How far `stat` is from the goal's bound; 0 when the goal holds.
int Distance(Op op, std::int64_t stat, std::int64_t bound) {
    std::int64_t off = 0;
    switch (op) {
        case Op::Less:
            off = stat - bound + 1;
            break;
        case Op::LessOrEqual:
            off = stat - bound;
            break;
        case Op::Equal:
            off = stat > bound ? stat - bound : bound - stat;
            break;
        case Op::BiggerOrEqual:
            off = bound - stat;
            break;
        case Op::Bigger:
            off = bound - stat + 1;
            break;
    }
    return static_cast<int>(std::clamp<std::int64_t>(off, 0, 1'000'000));
}

std::optional<Op> ComparisonOf(std::int32_t command) {
    switch (static_cast<Command>(command)) {
        case Command::Is:
            return Op::Equal;
        case Command::Bigger:
            return Op::Bigger;
        case Command::BiggerOrEqual:
            return Op::BiggerOrEqual;
        case Command::Less:
            return Op::Less;
        case Command::LessOrEqual:
            return Op::LessOrEqual;
        default:
            return std::nullopt;
    }
}

// The comparison that holds exactly when `op` fails; none for `=` (any other value).
std::optional<Op> Negated(Op op) {
    switch (op) {
        case Op::Less:
            return Op::BiggerOrEqual;
        case Op::LessOrEqual:
            return Op::Bigger;
        case Op::BiggerOrEqual:
            return Op::Less;
        case Op::Bigger:
            return Op::LessOrEqual;
        case Op::Equal:
            return std::nullopt;
    }
    return std::nullopt;
}

// Whether a condition slot holds on `state`, as the runner tests it (a value it cannot read
// stops the run there; here the way just ends, as false).
bool Holds(const Slot& slot, const StoryState& state) {
    if (slot.command == Of(Command::Contains)) {
        const auto id = ParseInt32(Trim(slot.value));
        return id && state.Has(slot.parameter, *id);
    }
    const auto op = ComparisonOf(slot.command);
    if (!op) return true;
    const auto pair = PairOf(slot.value);
    if (!pair) return false;
    std::int32_t bound = pair->second;
    if (slot.parameter == Of(Parameter::CharToChar))
        bound = state.Stat(pair->second);
    else if (slot.parameter != Of(Parameter::Character))
        return true;
    return Distance(*op, state.Stat(pair->first), bound) == 0;
}

// Runs an action slot on `state`; true when it shows an ending, a dream or a death (the chat
// hands over to its screen there).
bool Run(const Slot& slot, StoryState& state) {
    const auto command = static_cast<Command>(slot.command);
    const auto parameter = static_cast<Parameter>(slot.parameter);
    if (command == Command::Show) {
        if (parameter == Parameter::End) state.ClearForEnding();
        return parameter == Parameter::End || parameter == Parameter::Dream ||
               parameter == Parameter::Death;
    }
    if (parameter == Parameter::Character &&
        (command == Command::Add || command == Command::Sub || command == Command::Set)) {
        const auto pair = PairOf(slot.value);
        if (!pair) return false;
        if (command == Command::Set) {
            state.SetStat(pair->first, pair->second);
        } else {
            const std::int64_t amount =
                command == Command::Sub ? -std::int64_t{pair->second} : pair->second;
            state.SetStat(pair->first,
                          static_cast<std::int32_t>(std::clamp<std::int64_t>(
                              state.Stat(pair->first) + amount, PR::StatMinimum, PR::StatMaximum)));
        }
        return false;
    }
    const auto id = ParseInt32(Trim(slot.value));
    if (!id) return false;
    if (parameter == Parameter::Event &&
        (command == Command::Set || command == Command::Add || command == Command::Sub))
        state.SetHas(slot.parameter, *id, command != Command::Sub);
    else if (parameter == Parameter::Route && command == Command::Set)
        state.SetHas(slot.parameter, *id, true);
    else if (command == Command::Unlock &&
             (parameter == Parameter::Achievement || parameter == Parameter::History))
        state.SetHas(slot.parameter, *id, true);
    return false;
}

// Takes one of `edges` (the ways of one answer, or of a plain node) on `state`: its commands,
// then the link its conditions choose. The node it goes to (0: the chat stops there), or
// nothing when the way ends at a Show (`died` tells a death) or cannot be followed.
std::optional<std::int32_t> Take(const std::array<Slot, 4>& slots, const std::vector<Edge>& edges,
                                 StoryState& state, bool& died) {
    if (edges.empty()) return std::nullopt;
    bool shown = false;
    for (int s : edges.front().commandSlots) {
        const Slot& slot = slots[static_cast<std::size_t>(s)];
        if (!Run(slot, state)) continue;
        shown = true;
        died = died || slot.parameter == Of(Parameter::Death);
    }
    if (shown) return std::nullopt;
    bool hold = true;
    for (int s : edges.front().conditionSlots)
        hold = hold && Holds(slots[static_cast<std::size_t>(s)], state);
    for (const Edge& edge : edges) {
        if (edge.when == Edge::When::Random) return std::nullopt;
        if (edge.when == Edge::When::Always || (edge.when == Edge::When::ConditionsHold) == hold)
            return edge.to;
    }
    return std::nullopt;
}

// The goals that make a condition slot hold (or fail), added to `aim`.
void AddNeed(const Slot& slot, bool hold, Aim& aim) {
    if (slot.command == Of(Command::Contains)) {
        const auto id = ParseInt32(Trim(slot.value));
        if (id && slot.parameter == Of(Parameter::Event)) aim.events[*id] = hold;
        return;
    }
    auto op = ComparisonOf(slot.command);
    const auto pair = PairOf(slot.value);
    if (!op || !pair) return;
    if (!hold) op = Negated(*op);
    if (!op) return;
    if (slot.parameter != Of(Parameter::Character) && slot.parameter != Of(Parameter::CharToChar))
        return;
    const StatGoal goal{pair->first, *op, pair->second,
                        slot.parameter == Of(Parameter::CharToChar)};
    if (std::find(aim.stats.begin(), aim.stats.end(), goal) == aim.stats.end())
        aim.stats.push_back(goal);
}

std::string ReadGoal(std::string_view line, Aim& aim) {
    const auto words = Words(line);
    const std::string_view kind = words[0];
    if (kind == "node") {
        const auto node = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        if (!node || *node <= 0) return "expected 'node NUMBER', not '" + std::string(line) + "'";
        aim.node = *node;
        return "";
    }
    if (kind == "answer") {
        const std::string why =
            "expected 'answer NODE N' with N from 1 to 4, not '" + std::string(line) + "'";
        if (words.size() != 3) return why;
        const std::int32_t node = ParseInt32(words[1]).value_or(0);
        const std::int32_t answer = ParseInt32(words[2]).value_or(0);
        if (node <= 0 || answer < 1 || answer > 4) return why;
        aim.answers[node].push_back(answer);
        return "";
    }
    if (kind == "event" || kind == "no-event") {
        const auto event = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        if (!event)
            return "expected '" + std::string(kind) + " NUMBER', not '" + std::string(line) + "'";
        aim.events[*event] = kind == "event";
        return "";
    }
    if (kind == "stat") {
        const bool other = words.size() == 5 && words[3] == "char";
        const auto character = words.size() >= 4 ? ParseInt32(words[1]) : std::nullopt;
        const auto op = words.size() >= 4 ? OpOf(words[2]) : std::nullopt;
        const auto value = (words.size() == 4 || other) ? ParseInt32(words.back()) : std::nullopt;
        if (!character || !op || !value)
            return "expected 'stat CHARACTER OP VALUE' or 'stat CHARACTER OP char CHARACTER' "
                   "(OP one of < <= = >= >), not '" +
                   std::string(line) + "'";
        aim.stats.push_back({*character, *op, *value, other});
        return "";
    }
    return "unknown line '" + std::string(kind) + "' (node, answer, stat, event, no-event)";
}

}  // namespace

std::int32_t StoryState::Stat(std::int32_t character) const {
    if (const auto it = _stats.find(character); it != _stats.end()) return it->second;
    return _cleared ? PR::DefaultStat : _stat(character);
}

bool StoryState::Has(std::int32_t parameter, std::int32_t id) const {
    if (const auto it = _held.find({parameter, id}); it != _held.end()) return it->second;
    if (_cleared && parameter == Of(Parameter::Event)) return false;
    return _holds(parameter, id);
}

void StoryState::ClearForEnding() {
    _cleared = true;
    _stats.clear();
    std::erase_if(_held, [](const auto& held) { return held.first.first == Of(Parameter::Event); });
}

std::optional<Aim> Aim::Parse(std::string_view text, const std::string& file,
                              std::vector<std::string>& errors) {
    Aim aim;
    if (!ReadFactLines(text, file, errors,
                       [&](std::string_view line) { return ReadGoal(line, aim); }))
        return std::nullopt;
    return aim;
}

std::string Aim::Write() const {
    std::string out = "# Lanternfall autoplay aim: the way to a node no run has seen.\n";
    if (node != 0) out += "node " + std::to_string(node) + "\n";
    for (const auto& [choice, taken] : answers) {
        for (int answer : taken)
            out += "answer " + std::to_string(choice) + " " + std::to_string(answer) + "\n";
    }
    for (const StatGoal& goal : stats) {
        out += "stat " + std::to_string(goal.character) + " " + std::string(NameOf(goal.op)) +
               (goal.otherCharacter ? " char " : " ") + std::to_string(goal.value) + "\n";
    }
    for (const auto& [event, set] : events)
        out += std::string(set ? "event " : "no-event ") + std::to_string(event) + "\n";
    return out;
}

int Deficit(const Aim& aim, const StoryState& state) {
    int deficit = 0;
    for (const StatGoal& goal : aim.stats) {
        const std::int32_t bound = goal.otherCharacter ? state.Stat(goal.value) : goal.value;
        deficit += Distance(goal.op, state.Stat(goal.character), bound);
    }
    for (const auto& [event, set] : aim.events)
        deficit += state.Has(Of(Parameter::Event), event) == set ? 0 : EventWeight;
    return deficit;
}

namespace {

// The ways of one answer of a choice.
std::vector<Edge> EdgesOfAnswer(const ChatData& choice, int answer) {
    std::vector<Edge> mine;
    for (const Edge& edge : EdgesOf(choice))
        if (edge.answer == answer) mine.push_back(edge);
    return mine;
}

// The least deficit the ways on from `at` come to on `state`: node after node as the runner
// takes them, and at a choice (up to `choices` more of them) the best of its answers. -1 when
// a way reaches the aim's node. `died` tells whether the way up to the next choice ends in a
// death.
int Onward(const Aim& aim, const NodeFinder& find, StoryState& state,
           std::optional<std::int32_t> at, int choices, bool& died) {
    for (int step = 0; at && *at != 0 && step < LookaheadSteps; ++step) {
        if (*at == aim.node) return -1;
        const ChatData* node = find(*at);
        if (!node) break;
        if (AnswerCountOf(*node) > 0) {
            if (choices == 0) break;
            int best = std::numeric_limits<int>::max();
            for (int answer = 0; answer < AnswerCountOf(*node); ++answer) {
                StoryState then = state;
                bool ignored = false;
                const auto next = Take(SlotsOf(*node), EdgesOfAnswer(*node, answer), then, ignored);
                best = std::min(best, Onward(aim, find, then, next, choices - 1, ignored));
                if (best < 0) break;
            }
            return best;
        }
        at = Take(SlotsOf(*node), EdgesOf(*node), state, died);
    }
    return Deficit(aim, state);
}

}  // namespace

std::vector<Outlook> Lookahead(const Aim& aim, const NodeFinder& find, const StoryState& now,
                               const ChatData& choice) {
    std::vector<Outlook> outlooks;
    for (int answer = 0; answer < AnswerCountOf(choice); ++answer) {
        StoryState state = now;
        Outlook outlook;
        const auto at = Take(SlotsOf(choice), EdgesOfAnswer(choice, answer), state, outlook.death);
        outlook.deficit = Onward(aim, find, state, at, LookaheadChoices, outlook.death);
        outlooks.push_back(outlook);
    }
    return outlooks;
}

std::vector<int> PreferredAnswers(const Aim& aim, const NodeFinder& find, const StoryState& now,
                                  const ChatData& choice) {
    const std::vector<Outlook> outlooks = Lookahead(aim, find, now, choice);
    const int current = Deficit(aim, now);
    std::vector<int> open;
    for (std::size_t a = 0; a < outlooks.size(); ++a)
        if (!outlooks[a].death || outlooks[a].deficit < current)
            open.push_back(static_cast<int>(a));
    if (open.empty())
        for (std::size_t a = 0; a < outlooks.size(); ++a) open.push_back(static_cast<int>(a));
    std::vector<int> nearest;
    int least = std::numeric_limits<int>::max();
    for (int a : open) {
        const int deficit = outlooks[static_cast<std::size_t>(a)].deficit;
        if (deficit < least) nearest.clear();
        if (deficit <= least) {
            least = deficit;
            nearest.push_back(a);
        }
    }
    return nearest;
}

namespace {

// One step of a way through the tables: a node and the way out of it taken.
struct Step {
    std::int32_t from = 0;
    Edge edge;
};

// The way from one of `roots` to `target` within `chapter` that passes the fewest conditions;
// nothing when none leads there.
std::optional<std::vector<Step>> WayTo(const std::map<std::int32_t, ChatData>& nodes,
                                       const std::vector<std::int32_t>& roots,
                                       std::int32_t target) {
    const int chapter = ChapterOfId(target);
    // Breadth first, a way through a condition counting one more than a way without: each
    // node's cheapest way in is its edge from the node before.
    struct Way {
        int cost = 0;
        std::optional<Step> in;
    };
    std::map<std::int32_t, Way> best;
    std::deque<std::int32_t> queue;
    for (std::int32_t root : roots) {
        if (!nodes.contains(root) || best.contains(root)) continue;
        best[root] = Way{};
        queue.push_back(root);
    }
    while (!queue.empty()) {
        const std::int32_t id = queue.front();
        queue.pop_front();
        if (id == target) break;
        const int cost = best.at(id).cost;
        for (const Edge& edge : EdgesOf(nodes.at(id))) {
            if (!edge.to || *edge.to == 0 || ChapterOfId(*edge.to) != chapter ||
                !nodes.contains(*edge.to))
                continue;
            const int step = edge.conditionSlots.empty() ? 0 : 1;
            const auto known = best.find(*edge.to);
            if (known != best.end() && known->second.cost <= cost + step) continue;
            best[*edge.to] = Way{cost + step, Step{id, edge}};
            step == 0 ? queue.push_front(*edge.to) : queue.push_back(*edge.to);
        }
    }
    if (!best.contains(target)) return std::nullopt;
    std::vector<Step> way;
    for (std::int32_t at = target; best.at(at).in; at = best.at(at).in->from)
        way.push_back(*best.at(at).in);
    return std::vector<Step>(way.rbegin(), way.rend());
}

bool SetsEvent(const Slot& slot, std::int32_t event) {
    return slot.parameter == Of(Parameter::Event) &&
           (slot.command == Of(Command::Set) || slot.command == Of(Command::Add)) &&
           ParseInt32(Trim(slot.value)) == event;
}

bool StepSets(const std::map<std::int32_t, ChatData>& nodes, const Step& step, std::int32_t event) {
    const auto slots = SlotsOf(nodes.at(step.from));
    for (int s : step.edge.commandSlots)
        if (SetsEvent(slots[static_cast<std::size_t>(s)], event)) return true;
    return false;
}

// Where play goes on after a step: its link, or the reset node of the End record it shows.
std::optional<std::int32_t> AfterStep(const std::map<std::int32_t, ChatData>& nodes,
                                      const Resets& resets, const Step& step) {
    const auto slots = SlotsOf(nodes.at(step.from));
    for (int s : step.edge.commandSlots) {
        if (const auto end = EndShownBy(slots[static_cast<std::size_t>(s)])) {
            const auto reset = resets.find(*end);
            if (reset == resets.end() || reset->second == 0) return std::nullopt;
            return reset->second;
        }
    }
    if (!step.edge.to || *step.edge.to == 0) return std::nullopt;
    return step.edge.to;
}

// A way that needs an event its own steps never set goes first through a step that sets it
// (the death that sets the event its retry tests): the way there, that step, and the way on
// from where play resumes after it. Nothing when no such way is found in the chapter.
std::optional<std::vector<Step>> DetourSetting(const std::map<std::int32_t, ChatData>& nodes,
                                               const Resets& resets,
                                               const std::vector<std::int32_t>& roots,
                                               std::int32_t event, std::int32_t target) {
    const int chapter = ChapterOfId(target);
    for (auto it = nodes.lower_bound(chapter * 10'000'000);
         it != nodes.end() && ChapterOfId(it->first) == chapter; ++it) {
        for (const Edge& edge : EdgesOf(it->second)) {
            const Step setter{it->first, edge};
            if (!StepSets(nodes, setter, event)) continue;
            const auto on = AfterStep(nodes, resets, setter);
            if (!on || ChapterOfId(*on) != chapter) continue;
            auto there = WayTo(nodes, roots, it->first);
            const auto after = there ? WayTo(nodes, {*on}, target) : std::nullopt;
            if (!after) continue;
            there->push_back(setter);
            there->insert(there->end(), after->begin(), after->end());
            return there;
        }
    }
    return std::nullopt;
}

// The answers and the needs of the conditions on a way.
Aim AimOf(const std::map<std::int32_t, ChatData>& nodes, const std::vector<Step>& way) {
    Aim aim;
    for (const Step& step : way) {
        const auto slots = SlotsOf(nodes.at(step.from));
        if (step.edge.answer >= 0) aim.answers[step.from].push_back(step.edge.answer + 1);
        const bool hold = step.edge.when != Edge::When::ConditionFails;
        // Every condition must hold for the first link; for the second one failing is enough.
        for (int s : step.edge.conditionSlots) {
            const std::size_t before = aim.stats.size() + aim.events.size();
            AddNeed(slots[static_cast<std::size_t>(s)], hold, aim);
            if (!hold && aim.stats.size() + aim.events.size() > before) break;
        }
    }
    return aim;
}

}  // namespace

std::optional<Aim> AimAt(const std::map<std::int32_t, ChatData>& nodes, const Resets& resets,
                         std::int32_t target) {
    const int chapter = ChapterOfId(target);
    const auto roots = RootsOfStory(nodes, resets);
    const auto entries = roots.find(chapter);
    if (entries == roots.end() || !nodes.contains(target)) return std::nullopt;
    // From the chapter's first node, and only when no way leads from there, from all of them.
    std::vector<std::int32_t> from = {FirstNodeOf(chapter)};
    std::optional<std::vector<Step>> way = WayTo(nodes, from, target);
    if (!way) {
        from = entries->second;
        way = WayTo(nodes, from, target);
    }
    if (!way) return std::nullopt;
    Aim aim = AimOf(nodes, *way);
    for (const auto& [event, set] : aim.events) {
        if (!set) continue;
        const bool setOnTheWay = std::any_of(way->begin(), way->end(), [&](const Step& step) {
            return StepSets(nodes, step, event);
        });
        if (setOnTheWay) continue;
        if (const auto detour = DetourSetting(nodes, resets, from, event, target)) {
            aim = AimOf(nodes, *detour);
            break;
        }
    }
    aim.node = target;
    return aim;
}

}  // namespace StoryTools
