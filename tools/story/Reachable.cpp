/*
 * Loads the story's tables and computes what play can reach in them. RootsOfStory collects the
 * nodes where play enters each chapter, ReachableNodes walks breadth first from them over the
 * edges of EdgesOf, and ReachOfStory joins the chapters' results and adds the answers and End
 * records found on the way. Conditions are not evaluated, so both outcomes count as reachable. The
 * readers at the end share ReadRecords, which treats a file that can't be opened as an empty table
 * and turns a read exception into an error text.
 */
#include "story/Reachable.h"

#include <deque>
#include <exception>
#include <fstream>
#include <iterator>

#include "tablec/Text.h"
#include "tables/BinaryReader.h"
#include "tables/End.h"
#include "tables/TableFiles.h"
#include "tables/TagManager.h"
#include "tables/Timeline.h"

namespace StoryTools {

std::set<std::int32_t> ReachableNodes(const std::vector<std::int32_t>& roots, int chapter,
                                      const NodeFinder& find) {
    std::set<std::int32_t> reached;
    std::deque<const ChatData*> queue;
    const auto reach = [&](std::int32_t id) {
        // Links out of the chapter are dropped: 10000200 / 10,000,000 is chapter 1, while 0, the
        // chat's stop, falls in chapter 0.
        if (ChapterOfId(id) != chapter) return;
        const ChatData* node = find(id);
        // A node is queued only the first time it is reached, which is what ends the walk when
        // links form a loop.
        if (node && reached.insert(id).second) queue.push_back(node);
    };
    for (std::int32_t root : roots) reach(root);
    while (!queue.empty()) {
        const ChatData* node = queue.front();
        queue.pop_front();
        for (const Edge& edge : EdgesOf(*node))
            if (edge.to) reach(*edge.to);
    }
    return reached;
}

std::optional<std::int32_t> EndShownBy(const Slot& slot) {
    using Tag = TagManager::Table::Tag;
    if (slot.command != static_cast<std::int32_t>(Tag::Command::Show)) return std::nullopt;
    const auto parameter = static_cast<Tag::Parameter>(slot.parameter);
    if (parameter != Tag::Parameter::End && parameter != Tag::Parameter::Dream &&
        parameter != Tag::Parameter::Death)
        return std::nullopt;
    // A value that is not a number gives no End record, just like a slot that shows something
    // else.
    return TableCompiler::ParseInt32(slot.value);
}

std::map<int, std::vector<std::int32_t>> RootsOfStory(const std::map<std::int32_t, ChatData>& nodes,
                                                      const Resets& resets) {
    // Play enters a chapter at its first node, and where it resumes after an End record that
    // some Show names (a death's retry, the dream's waking, the next chapter after a dream).
    std::map<int, std::vector<std::int32_t>> roots;
    // This assigns the list anew for every node of a chapter, so it has to finish before the next
    // loop appends; merged into one loop, it would wipe reset nodes already added. Chapter 1
    // starts with {10000100}, whether or not that node exists, as ReachableNodes skips missing
    // roots.
    for (const auto& [id, node] : nodes) roots[ChapterOfId(id)] = {FirstNodeOf(ChapterOfId(id))};
    for (const auto& [id, node] : nodes) {
        for (const Slot& slot : SlotsOf(node)) {
            const auto end = EndShownBy(slot);
            // A slot that shows no End record and a record missing from `resets` both come out as
            // resets.end(), so one test below covers them.
            const auto reset = end ? resets.find(*end) : resets.end();
            // A reset node of 0 is no entry point. Several Shows may name the same record and add
            // its node repeatedly; the walk still visits it once.
            if (reset != resets.end() && reset->second != 0)
                roots[ChapterOfId(reset->second)].push_back(reset->second);
        }
    }
    return roots;
}

NodeFinder FinderOf(const std::map<std::int32_t, ChatData>& nodes) {
    return [&nodes](std::int32_t id) -> const ChatData* {
        const auto it = nodes.find(id);
        return it == nodes.end() ? nullptr : &it->second;
    };
}

Reach ReachOfStory(const std::map<std::int32_t, ChatData>& nodes, const Resets& resets) {
    const NodeFinder find = FinderOf(nodes);
    const auto roots = RootsOfStory(nodes, resets);
    Reach reach;
    for (const auto& [chapter, entries] : roots) {
        for (std::int32_t id : ReachableNodes(entries, chapter, find)) {
            reach.nodes.insert(id);
            // at() can't throw here: ReachableNodes returns only ids that `find` found in this
            // same map.
            const ChatData& node = nodes.at(id);
            for (int answer = 1; answer <= AnswerCountOf(node); ++answer)
                reach.answers.emplace(id, answer);
            const auto slots = SlotsOf(node);
            // Only slots that run on some way count. In a three-answer choice the fourth slot
            // belongs to no edge, so a Show there adds no ending.
            for (const Edge& edge : EdgesOf(node)) {
                for (int s : edge.commandSlots)
                    if (const auto end = EndShownBy(slots[static_cast<std::size_t>(s)]))
                        reach.endings.insert(*end);
            }
        }
    }
    return reach;
}

namespace {

// The records of one table file into `out`; false, with the reason in `error`, when the file
// is there and cannot be read as records.
template <class Record, class Put>
bool ReadRecords(const std::filesystem::path& path, Put put, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Tables::BinaryReader reader(bytes);
    try {
        Tables::ForEachRecord<Record>(reader, put);
    } catch (const std::exception& e) {
        // Records read before the exception have already gone to `put`, so callers must drop what
        // they collected, as the three readers below do.
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

std::optional<Resets> ReadResets(const std::filesystem::path& assetsDir, std::string& error) {
    Resets resets;
    // When two records share a number, the later one wins.
    if (!ReadRecords<End>(
            assetsDir / "Data" / "End.bytes",
            [&](End&& end) { resets.insert_or_assign(end.num, end.resetID); }, error))
        return std::nullopt;
    return resets;
}

std::optional<std::vector<Checkpoint>> ReadCheckpoints(const std::filesystem::path& assetsDir,
                                                       std::string& error) {
    std::vector<Checkpoint> checkpoints;
    const auto put = [&](Timeline&& cell) {
        // Other cell types are skipped; the checkpoints keep the order of the table.
        if (cell.cellType >= 1 && cell.cellType <= 3) checkpoints.push_back({cell.num, cell.id});
    };
    if (!ReadRecords<Timeline>(assetsDir / "Data" / "Timeline.bytes", put, error))
        return std::nullopt;
    return checkpoints;
}

std::optional<std::map<std::int32_t, ChatData>> ReadChatScripts(
    const std::filesystem::path& assetsDir, std::string& error) {
    std::map<std::int32_t, ChatData> nodes;
    const auto put = [&](ChatData&& record) {
        // All chapters share one map, so a later record with the same id replaces an earlier one,
        // even from another chapter's file.
        nodes.insert_or_assign(record.num, std::move(record));
    };
    for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter) {
        const auto path = assetsDir / "Data" / (Tables::ChatDataTableName(chapter) + ".bytes");
        if (!ReadRecords<ChatData>(path, put, error)) return std::nullopt;
    }
    return nodes;
}

}  // namespace StoryTools
