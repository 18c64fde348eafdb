/*
 * Keeps what is known of events, statistics and unlocks at one point of the story, and updates it
 * as commands run and conditions are passed. Events and statistics are stored as a shared value
 * for all ids plus a map of the exceptions; unlocks are sets of ids known to be unlocked. Test
 * decides a condition from this, Assume records its outcome, Apply runs a command and JoinWith
 * keeps what two ways have in common. Entries equal to the shared value are not stored, so that
 * equal knowledge also compares equal, which the search in ConditionCheck needs to settle.
 */
#include "lint/Facts.h"

#include <algorithm>

#include "chat/ScriptValue.h"
#include "tables/TagManager.h"

namespace StoryLint {
namespace {

using Tag = TagManager::Table::Tag;
using Command = Tag::Command;
using Parameter = Tag::Parameter;
using PR = TagManager::Table::PR;
namespace ScriptValue = Corvane::UI::ScriptValue;

constexpr Range AnyStat{PR::StatMinimum, PR::StatMaximum};

// Takes 64 bits so that a sum of a statistic and a 32-bit amount cannot overflow before it is
// limited.
std::int64_t Clamp(std::int64_t value) {
    return std::clamp<std::int64_t>(value, PR::StatMinimum, PR::StatMaximum);
}

// The result also covers a gap between the two: 1 to 2 and 8 to 9 give 1 to 9. The extra values
// can make a condition undecided but not wrongly decided.
Range Hull(Range a, Range b) {
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

Tri Decided(bool yes, bool no) {
    return yes ? Tri::Yes : no ? Tri::No : Tri::Unknown;
}

// x compared with y, each somewhere in its range.
Tri Compare(Command c, Range x, Range y) {
    // Yes needs the comparison to hold for every pair of values, No for it to fail for every pair.
    // For Bigger, 5 to 9 against 3 to 4 is Yes, 1 to 3 against 3 to 6 is No, and 5 to 9 against 5
    // to 7 is Unknown.
    switch (c) {
        case Command::Is:
            return Decided(x.lo == x.hi && y.lo == y.hi && x.lo == y.lo,
                           x.hi < y.lo || y.hi < x.lo);
        case Command::Bigger:
            return Decided(x.lo > y.hi, x.hi <= y.lo);
        case Command::BiggerOrEqual:
            return Decided(x.lo >= y.hi, x.hi < y.lo);
        case Command::Less:
            return Decided(x.hi < y.lo, x.lo >= y.hi);
        default:  // LessOrEqual
            return Decided(x.hi <= y.lo, x.lo > y.hi);
    }
}

// The statistic once compared with b, holding or failing.
Range Narrow(Command c, Range r, std::int64_t b, bool holds) {
    if (!holds) {
        switch (c) {
            case Command::Is:
                // A range cannot have a hole, so only an end can be cut off: 0 to 5 without 5 is 0
                // to 4, but without 3 it stays 0 to 5. A range of 3 to 3 without 3 becomes 4 to 2,
                // which is empty.
                if (r.lo == b) r.lo += 1;
                if (r.hi == b) r.hi -= 1;
                return r;
            case Command::Bigger:
                // A failed ordering is the opposite ordering holding, so this calls itself just
                // once.
                return Narrow(Command::LessOrEqual, r, b, true);
            case Command::BiggerOrEqual:
                return Narrow(Command::Less, r, b, true);
            case Command::Less:
                return Narrow(Command::BiggerOrEqual, r, b, true);
            default:
                return Narrow(Command::Bigger, r, b, true);
        }
    }
    switch (c) {
        case Command::Is:
            return {std::max(r.lo, b), std::min(r.hi, b)};
        case Command::Bigger:
            // Statistics are whole numbers, so above b means at least b + 1. A bound outside the
            // range makes lo pass hi: 0 to 5 above 5 gives 6 to 5, an empty range.
            return {std::max(r.lo, b + 1), r.hi};
        case Command::BiggerOrEqual:
            return {std::max(r.lo, b), r.hi};
        case Command::Less:
            return {r.lo, std::min(r.hi, b - 1)};
        default:
            return {r.lo, std::min(r.hi, b)};
    }
}

// Compare and Narrow take any command they do not list for LessOrEqual, so callers have to ask
// this first.
bool IsComparison(Command c) {
    return c == Command::Is || c == Command::Bigger || c == Command::BiggerOrEqual ||
           c == Command::Less || c == Command::LessOrEqual;
}

}  // namespace

Facts::Facts() : _otherStats(AnyStat) {}

Facts Facts::Reset() {
    // Only events and statistics become known. The sets of unlocks stay empty, which means
    // undecided and not locked, because unlocks outlive a play.
    Facts facts;
    facts._otherEvents = Tri::No;
    facts._otherStats = {PR::DefaultStat, PR::DefaultStat};
    return facts;
}

Tri Facts::Event(std::int32_t id) const {
    const auto it = _events.find(id);
    return it == _events.end() ? _otherEvents : it->second;
}

Range Facts::Stat(std::int32_t character) const {
    const auto it = _stats.find(character);
    return it == _stats.end() ? _otherStats : it->second;
}

void Facts::SetEvent(std::int32_t id, Tri value) {
    // Dropping the entry when it matches the shared value keeps one form for the same knowledge.
    // With events No by default, setting event 7 to Yes and back to No leaves the map as it began.
    if (value == _otherEvents)
        _events.erase(id);
    else
        _events[id] = value;
}

void Facts::SetStat(std::int32_t character, Range range) {
    if (range == _otherStats)
        _stats.erase(character);
    else
        _stats[character] = range;
}

void Facts::Apply(const StoryTools::Slot& slot, std::int32_t current) {
    const auto c = static_cast<Command>(slot.command);
    const auto p = static_cast<Parameter>(slot.parameter);
    const auto number = ScriptValue::ParseInt32(slot.value);
    const auto pair = ScriptValue::ParsePair(slot.value);
    const bool stat = c == Command::Set || c == Command::Add || c == Command::Sub;
    if (stat && p == Parameter::Event) {
        // Without a readable number the event is that of the current node: Set Event at node 120
        // then sets event 120. Sub clears the event, Set and Add both set it.
        SetEvent(number.value_or(current), c == Command::Sub ? Tri::No : Tri::Yes);
    } else if (stat && p == Parameter::Character && pair) {
        const Range now = Stat(pair->a);
        // Widened before the sign is turned, since the smallest 32-bit number has no 32-bit
        // opposite.
        const std::int64_t amount = c == Command::Sub ? -std::int64_t{pair->b} : pair->b;
        // Set gives one exact value, while Add and Sub move both ends: 10 to 20 plus 5 is 15 to
        // 25. Each end is kept within the limits by itself, so a range at a limit can shrink.
        SetStat(pair->a, c == Command::Set ? Range{Clamp(pair->b), Clamp(pair->b)}
                                           : Range{Clamp(now.lo + amount), Clamp(now.hi + amount)});
    } else if (c == Command::Set && p == Parameter::Route && number) {
        _routes.insert(*number);
    } else if (c == Command::Unlock && p == Parameter::Achievement && number) {
        _achievements.insert(*number);
    } else if (c == Command::Unlock && p == Parameter::History && number) {
        _histories.insert(*number);
    } else if (c == Command::Show && number &&
               (p == Parameter::End || p == Parameter::Dream || p == Parameter::Death)) {
        _ended = true;
        // A dream changes neither events nor statistics here, and a death leaves the events as
        // they are.
        if (p == Parameter::End) {
            // An ending clears the event log and every statistic.
            _events.clear();
            _otherEvents = Tri::No;
            _stats.clear();
            _otherStats = {PR::DefaultStat, PR::DefaultStat};
        } else if (p == Parameter::Death) {
            // The characters are taken back from the save made when the chapter began.
            _stats.clear();
            _otherStats = AnyStat;
        }
    }
}

Tri Facts::Test(const StoryTools::Slot& slot) const {
    const auto c = static_cast<Command>(slot.command);
    const auto p = static_cast<Parameter>(slot.parameter);
    if (c == Command::Contains) {
        const auto v = ScriptValue::ParseInt32(slot.value);
        if (!v) return Tri::Unknown;  // the runner stops there (the value check says so)
        switch (p) {
            case Parameter::Event:
                return Event(*v);
            // Unlocks outlive a play: only an unlock on the way decides.
            case Parameter::Achievement:
                return _achievements.contains(*v) ? Tri::Yes : Tri::Unknown;
            case Parameter::History:
                return _histories.contains(*v) ? Tri::Yes : Tri::Unknown;
            case Parameter::Route:
                return _routes.contains(*v) ? Tri::Yes : Tri::Unknown;
            default:
                // A Contains of any other kind counts as held, as does a command that is no
                // comparison; Reason in ConditionCheck has its own words for such parameters.
                return Tri::Yes;
        }
    }
    if (!IsComparison(c)) return Tri::Yes;
    const auto pair = ScriptValue::ParsePair(slot.value);
    if (!pair) return Tri::Unknown;
    if (p == Parameter::Character) return Compare(c, Stat(pair->a), {pair->b, pair->b});
    if (p != Parameter::CharToChar) return Tri::Yes;
    // Both sides are the same value, which the ranges alone cannot show: 2 to 9 against 2 to 9
    // would come out as Unknown.
    if (pair->a == pair->b) {
        const bool equalHolds =
            c == Command::Is || c == Command::BiggerOrEqual || c == Command::LessOrEqual;
        return equalHolds ? Tri::Yes : Tri::No;
    }
    return Compare(c, Stat(pair->a), Stat(pair->b));
}

bool Facts::Assume(const StoryTools::Slot& slot, bool holds) {
    const Tri known = Test(slot);
    // An outcome that contradicts what is known means this way cannot be taken. False is returned
    // before anything is changed, so the caller's facts stay as they were.
    if (known != Tri::Unknown && (known == Tri::Yes) != holds) return false;
    const auto c = static_cast<Command>(slot.command);
    const auto p = static_cast<Parameter>(slot.parameter);
    if (c == Command::Contains) {
        const auto v = ScriptValue::ParseInt32(slot.value);
        if (!v) return true;
        if (p == Parameter::Event) SetEvent(*v, holds ? Tri::Yes : Tri::No);
        // The sets can only say that something is unlocked, so a failed test of an achievement,
        // history or route leaves no trace.
        if (holds && p == Parameter::Achievement) _achievements.insert(*v);
        if (holds && p == Parameter::History) _histories.insert(*v);
        if (holds && p == Parameter::Route) _routes.insert(*v);
        return true;
    }
    const auto pair = ScriptValue::ParsePair(slot.value);
    // A comparison of two characters is not recorded, so their ranges stay as wide as before.
    // Against a number they narrow: 0 to 10 with Bigger 4 becomes 5 to 10 if it holds and 0 to 4
    // if it fails.
    if (IsComparison(c) && p == Parameter::Character && pair) {
        const Range narrowed = Narrow(c, Stat(pair->a), pair->b, holds);
        if (narrowed.Empty()) return false;
        SetStat(pair->a, narrowed);
    }
    return true;
}

void Facts::JoinWith(const Facts& other) {
    const Tri otherEvents = _otherEvents == other._otherEvents ? _otherEvents : Tri::Unknown;
    // An id listed on just one side still has a value on the other, the shared one. Event 7 set
    // here and covered there by a shared No joins to Unknown, so ids from both maps are needed.
    std::set<std::int32_t> ids;
    for (const auto& [id, value] : _events) ids.insert(id);
    for (const auto& [id, value] : other._events) ids.insert(id);
    std::map<std::int32_t, Tri> events;
    for (std::int32_t id : ids) {
        const Tri a = Event(id), b = other.Event(id);
        const Tri joined = a == b ? a : Tri::Unknown;
        if (joined != otherEvents) events[id] = joined;
    }
    const Range otherStats = Hull(_otherStats, other._otherStats);
    std::set<std::int32_t> characters;
    for (const auto& [id, range] : _stats) characters.insert(id);
    for (const auto& [id, range] : other._stats) characters.insert(id);
    std::map<std::int32_t, Range> stats;
    for (std::int32_t id : characters) {
        const Range joined = Hull(Stat(id), other.Stat(id));
        if (joined != otherStats) stats[id] = joined;
    }
    // An unlock is kept only if both ways have it; otherwise it is no longer certain.
    const auto intersect = [](std::set<std::int32_t>& mine, const std::set<std::int32_t>& theirs) {
        std::erase_if(mine, [&](std::int32_t id) { return !theirs.contains(id); });
    };
    intersect(_achievements, other._achievements);
    intersect(_histories, other._histories);
    intersect(_routes, other._routes);
    // The shared values and maps are replaced only now, because Event and Stat read the old ones
    // while the joined maps are built.
    _otherEvents = otherEvents;
    _events = std::move(events);
    _otherStats = otherStats;
    _stats = std::move(stats);
    _ended = _ended && other._ended;
}

}  // namespace StoryLint
