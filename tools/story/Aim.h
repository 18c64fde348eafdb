#pragma once
// An aim for one autoplay run: what the story's conditions need on the way to a node that no
// run has seen yet, and the policy that steers a run there. The explorer finds the way in the
// tables (AimAt) and writes it as a text file, one goal a line, `#` starting a comment:
//
//     node 10009900              the node aimed at: a way that reaches it meets every goal
//     answer 10002300 3          at this choice, the first time it is met, take answer 3,
//     answer 10002300 1          ... and the second time answer 1 (a death's retry)
//     stat 3 >= 16               the Keeper's statistic at least 16 (also >, <=, <, =)
//     stat 2 > char 1            Jun's statistic above Mira's
//     event 41                   event 41 set
//     no-event 33                event 33 clear
//
// At a choice the autoplay follows each answer's way in the tables, on the statistics and
// events as they are, past the next few choices to the end of the chapter (Lookahead), and
// prefers the answers after which the fewest goals are unmet and the statistics lie nearest
// their bounds; of those, the aim's own answer for the choice.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "story/Reachable.h"
#include "tables/ChatData.h"

namespace StoryTools {

struct StatGoal {
    enum class Op { Less, LessOrEqual, Equal, BiggerOrEqual, Bigger };
    std::int32_t character = 0;
    Op op = Op::BiggerOrEqual;
    std::int32_t value = 0;       // the bound, or the other character
    bool otherCharacter = false;  // `value` names a character whose statistic is the bound
    bool operator==(const StatGoal&) const = default;
};

struct Aim {
    std::int32_t node = 0;  // the node aimed at; 0 for none
    // choice -> the answer to take each time it is met, in order, counted from 1 as written
    std::map<std::int32_t, std::vector<int>> answers;
    std::vector<StatGoal> stats;
    std::map<std::int32_t, bool> events;  // event -> whether it should be set

    // Nothing when a line is not one of the goals above; `errors` names each such line.
    static std::optional<Aim> Parse(std::string_view text, const std::string& file,
                                    std::vector<std::string>& errors);
    std::string Write() const;
};

// The statistics and events a simulated way reads and changes: what was changed on the way,
// else what the game holds now.
class StoryState {
public:
    using StatOf = std::function<std::int32_t(std::int32_t character)>;
    // Whether an event, achievement, history entry or route (a Contains parameter) is held.
    using Holds = std::function<bool(std::int32_t parameter, std::int32_t id)>;

    StoryState(StatOf stat, Holds holds) : _stat(std::move(stat)), _holds(std::move(holds)) {}

    std::int32_t Stat(std::int32_t character) const;
    bool Has(std::int32_t parameter, std::int32_t id) const;
    void SetStat(std::int32_t character, std::int32_t value) { _stats[character] = value; }
    void SetHas(std::int32_t parameter, std::int32_t id, bool held) {
        _held[{parameter, id}] = held;
    }
    // An ending: every statistic back to its start, every event cleared.
    void ClearForEnding();

private:
    StatOf _stat;
    Holds _holds;
    bool _cleared = false;
    std::map<std::int32_t, std::int32_t> _stats;
    std::map<std::pair<std::int32_t, std::int32_t>, bool> _held;
};

// How far `state` is from the aim's statistics and events (0 when every goal is met): each
// unmet event counts as much as a statistic 20 points off its bound.
int Deficit(const Aim& aim, const StoryState& state);

// What one answer's way comes to: the deficit after it (-1 when it reaches the aim's node),
// and whether it ends in a death (play comes back to the choice, the statistics and events
// as the way left them).
struct Outlook {
    int deficit = 0;
    bool death = false;
};

// For each answer of `choice` (from the first button), its way: its commands, then node after
// node as the runner would take them on the simulated state, up to a Show of an ending, dream
// or death, a random link, or the chat's end; past the next few choices, the best of their
// answers' ways.
std::vector<Outlook> Lookahead(const Aim& aim, const NodeFinder& find, const StoryState& now,
                               const ChatData& choice);

// The answers an aimed run prefers at `choice` (from the first button): of those whose way
// does not die for nothing (a death that leaves the deficit where it is now would be taken
// again at every retry), or of all when every way does, the nearest, with the least deficit.
std::vector<int> PreferredAnswers(const Aim& aim, const NodeFinder& find, const StoryState& now,
                                  const ChatData& choice);

// The way to `target` that passes the fewest conditions, from the first node of its chapter
// (or, when none leads there, from where play resumes in it after an ending, dream or death),
// as an aim: the answers taken on it and the conditions it needs to hold or fail. A way that
// needs an event set that none of its steps sets goes through a step of the chapter that sets
// it first (a death whose retry tests it). Nothing when no way leads there.
std::optional<Aim> AimAt(const std::map<std::int32_t, ChatData>& nodes, const Resets& resets,
                         std::int32_t target);

}  // namespace StoryTools
