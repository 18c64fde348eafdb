#pragma once
// What play can reach in the story's tables, as the lint finds it and the explorer counts it:
// from each root, every way out of each node (its links and its answers, whatever the
// conditions decide), within the root's chapter, since the chat holds one chapter at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "story/NodeEdges.h"
#include "tables/ChatData.h"

namespace StoryTools {

// The node of a chat id, or null when there is none.
using NodeFinder = std::function<const ChatData*(std::int32_t)>;

// The finder of a story's nodes held in a map (which must outlive it).
NodeFinder FinderOf(const std::map<std::int32_t, ChatData>& nodes);

// The nodes of `chapter` reached from `roots` (roots outside it, or missing, are left out).
std::set<std::int32_t> ReachableNodes(const std::vector<std::int32_t>& roots, int chapter,
                                      const NodeFinder& find);

// The End record a `Show End`, `Show Dream` or `Show Death` slot hands over to.
std::optional<std::int32_t> EndShownBy(const Slot& slot);

// Where play resumes after each End record: its number to its reset node.
using Resets = std::map<std::int32_t, std::int32_t>;

// What a whole story can reach from where play enters each chapter (its first node, and the
// reset node of every ending, dream or death that some Show of the story names): its nodes,
// its choices' answers (counted from 1, as the coverage file writes them) and the End records
// shown on the way.
struct Reach {
    std::set<std::int32_t> nodes;
    std::set<std::pair<std::int32_t, int>> answers;
    std::set<std::int32_t> endings;
};

Reach ReachOfStory(const std::map<std::int32_t, ChatData>& nodes, const Resets& resets = {});

// Where play enters each chapter: its first node, then the reset nodes in it, by chapter.
std::map<int, std::vector<std::int32_t>> RootsOfStory(const std::map<std::int32_t, ChatData>& nodes,
                                                      const Resets& resets);

// The reset nodes of an asset folder's End table (Data/End.bytes); none when there is no such
// file. Nothing, with the reason in `error`, when it cannot be read as records.
std::optional<Resets> ReadResets(const std::filesystem::path& assetsDir, std::string& error);

// The checkpoints of an asset folder's timeline (Data/Timeline.bytes): each one's timeline
// record and the node play restarts at (a restart clears the events and statistics). None
// when there is no such file; nothing, with the reason in `error`, when it cannot be read.
struct Checkpoint {
    std::int32_t record = 0;
    std::int32_t node = 0;
};
std::optional<std::vector<Checkpoint>> ReadCheckpoints(const std::filesystem::path& assetsDir,
                                                       std::string& error);

// The chat scripts of an asset folder's table files (Data/ChatData<n>.bytes), every chapter
// there is; a file that is missing is a chapter without nodes. Nothing, with the reason in
// `error`, when a file there cannot be read as records.
std::optional<std::map<std::int32_t, ChatData>> ReadChatScripts(
    const std::filesystem::path& assetsDir, std::string& error);

constexpr int ChapterOfId(std::int32_t id) {
    return id / 10'000'000;
}

constexpr std::int32_t FirstNodeOf(int chapter) {
    return chapter * 10'000'000 + 100;
}

}  // namespace StoryTools
