#pragma once
// What is known about the story state on every way to a node: which events are surely set or
// surely not, between which bounds each character's statistic lies, which achievements,
// history entries and routes are surely unlocked, and whether an ending, a dream or a death
// has surely been shown. Ways that meet keep only what both know.
#include <cstdint>
#include <map>
#include <set>

#include "story/NodeEdges.h"

namespace StoryLint {

enum class Tri { No, Yes, Unknown };

struct Range {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    bool Empty() const { return lo > hi; }
    friend bool operator==(const Range&, const Range&) = default;
};

class Facts {
public:
    // Nothing known: what a chapter starts with when the way into it is not known.
    Facts();
    // An empty event log and every statistic at 0: after a checkpoint restart or an ending.
    static Facts Reset();

    Tri Event(std::int32_t id) const;
    Range Stat(std::int32_t character) const;

    // The effect of an action slot; `current` is the node number the runner holds meanwhile.
    void Apply(const StoryTools::Slot& slot, std::int32_t current);
    // Whether a condition slot holds, fails, or may do either.
    Tri Test(const StoryTools::Slot& slot) const;
    // What the condition holding (or failing) tells; false when it cannot.
    bool Assume(const StoryTools::Slot& slot, bool holds);

    bool Ended() const { return _ended; }

    void JoinWith(const Facts& other);
    friend bool operator==(const Facts&, const Facts&) = default;

private:
    void SetEvent(std::int32_t id, Tri value);
    void SetStat(std::int32_t character, Range range);

    Tri _otherEvents = Tri::Unknown;
    std::map<std::int32_t, Tri> _events;
    Range _otherStats;
    std::map<std::int32_t, Range> _stats;
    std::set<std::int32_t> _achievements, _histories, _routes;
    bool _ended = false;
};

}  // namespace StoryLint
