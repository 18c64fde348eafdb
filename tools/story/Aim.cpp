#include "story/Aim.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>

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
    if (parameter == Parameter::Character && (command == Command::Add || command == Command::Sub ||
                                              command == Command::Set)) {
        const auto pair = PairOf(slot.value);
        if (!pair) return false;
        if (command == Command::Set) {
            state.SetStat(pair->first, pair->second);
        } else {
            const std::int64_t amount =
                command == Command::Sub ? -std::int64_t{pair->second} : pair->second;
            state.SetStat(pair->first, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                           state.Stat(pair->first) + amount, PR::StatMinimum,
                                           PR::StatMaximum)));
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
// nothing when the way ends at a Show or cannot be followed.
std::optional<std::int32_t> Take(const std::array<Slot, 4>& slots, const std::vector<Edge>& edges,
                                 StoryState& state) {
    if (edges.empty()) return std::nullopt;
    bool shown = false;
    for (int s : edges.front().commandSlots)
        shown = Run(slots[static_cast<std::size_t>(s)], state) || shown;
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
        aim.answers[node] = answer;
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
    const std::size_t before = errors.size();
    TableCompiler::ForEachLine(text, [&](int number, std::string_view raw) {
        std::string_view line = raw;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) return;
        const std::string why = ReadGoal(line, aim);
        if (!why.empty()) errors.push_back(file + ":" + std::to_string(number) + ": " + why);
    });
    if (errors.size() != before) return std::nullopt;
    return aim;
}

std::string Aim::Write() const {
    std::string out = "# Lanternfall autoplay aim: the way to a node no run has seen.\n";
    if (node != 0) out += "node " + std::to_string(node) + "\n";
    for (const auto& [choice, answer] : answers)
        out += "answer " + std::to_string(choice) + " " + std::to_string(answer) + "\n";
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

std::vector<int> Lookahead(const Aim& aim, const NodeFinder& find, const StoryState& now,
                           const ChatData& choice) {
    std::vector<int> deficits;
    const auto slots = SlotsOf(choice);
    const std::vector<Edge> edges = EdgesOf(choice);
    for (int answer = 0; answer < AnswerCountOf(choice); ++answer) {
        StoryState state = now;
        std::vector<Edge> mine;
        for (const Edge& edge : edges)
            if (edge.answer == answer) mine.push_back(edge);
        std::optional<std::int32_t> at = Take(slots, mine, state);
        bool reached = false;
        for (int step = 0; at && *at != 0 && step < LookaheadSteps; ++step) {
            if (*at == aim.node) {
                reached = true;
                break;
            }
            const ChatData* node = find(*at);
            if (!node || AnswerCountOf(*node) > 0) break;
            at = Take(SlotsOf(*node), EdgesOf(*node), state);
        }
        deficits.push_back(reached ? -1 : Deficit(aim, state));
    }
    return deficits;
}

std::optional<Aim> AimAt(const std::map<std::int32_t, ChatData>& nodes, const Resets& resets,
                         std::int32_t target) {
    const int chapter = ChapterOfId(target);
    const auto roots = RootsOfStory(nodes, resets);
    const auto entries = roots.find(chapter);
    if (entries == roots.end()) return std::nullopt;
    // Breadth first, a way through a condition counting one more than a way without: each
    // node's cheapest way in is its edge from the node before.
    struct Way {
        int cost = 0;
        std::int32_t from = 0;
        Edge edge;
    };
    std::map<std::int32_t, Way> best;
    std::deque<std::int32_t> queue;
    for (std::int32_t root : entries->second) {
        if (!nodes.contains(root) || best.contains(root)) continue;
        best[root] = Way{};
        queue.push_back(root);
    }
    while (!queue.empty()) {
        const std::int32_t id = queue.front();
        queue.pop_front();
        if (id == target) break;
        const ChatData& node = nodes.at(id);
        const int cost = best.at(id).cost;
        for (const Edge& edge : EdgesOf(node)) {
            if (!edge.to || *edge.to == 0 || ChapterOfId(*edge.to) != chapter ||
                !nodes.contains(*edge.to))
                continue;
            const int step = edge.conditionSlots.empty() ? 0 : 1;
            const auto known = best.find(*edge.to);
            if (known != best.end() && known->second.cost <= cost + step) continue;
            best[*edge.to] = Way{cost + step, id, edge};
            step == 0 ? queue.push_front(*edge.to) : queue.push_back(*edge.to);
        }
    }
    if (!best.contains(target)) return std::nullopt;
    Aim aim;
    aim.node = target;
    for (std::int32_t at = target; best.at(at).from != 0; at = best.at(at).from) {
        const Way& way = best.at(at);
        const auto slots = SlotsOf(nodes.at(way.from));
        if (way.edge.answer >= 0) aim.answers[way.from] = way.edge.answer + 1;
        const bool hold = way.edge.when != Edge::When::ConditionFails;
        // Every condition must hold for the first link; for the second one failing is enough.
        for (int s : way.edge.conditionSlots) {
            const std::size_t before = aim.stats.size() + aim.events.size();
            AddNeed(slots[static_cast<std::size_t>(s)], hold, aim);
            if (!hold && aim.stats.size() + aim.events.size() > before) break;
        }
    }
    return aim;
}

}  // namespace StoryTools
