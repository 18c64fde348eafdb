#pragma once
// What explorer runs reached: a text file the explorer writes and the story graph reads, one
// fact a line, in any order, repeated facts allowed (so the files of several runs can simply
// be joined):
//
//     # a comment; blank lines are ignored
//     node 10000100                  a node the chat presented
//     edge 10000100->10000200        a way the chat left a node for another
//     edge 10002900->end             ... or stopped after it
//     answer 10000800 2              a choice's answer taken, counted from 1 as written
//     ending 6002                    an End record shown (ending, dream or death)
//     reachable nodes 34             how many nodes (answers, endings) the story's tables
//     reachable answers 9            can reach from each chapter's first node, so that the
//     reachable endings 3            facts above can be read as a share of it
//
// Joined files that give different reachable counts keep the largest of each.
// Numbers are chat ids and End record numbers as the script writes them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace StoryTools {

class Coverage {
public:
    // The stop of an edge, written "end".
    static constexpr std::int32_t End = 0;

    // Nothing when a line is not one of the facts above; `errors` names each such line
    // ("file:line: what is wrong").
    static std::optional<Coverage> Parse(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors);
    static std::optional<Coverage> Read(const std::filesystem::path& path,
                                        std::vector<std::string>& errors);
    // The facts in the format above, sorted, under a header comment.
    std::string Write() const;

    void AddNode(std::int32_t node) { _nodes.insert(node); }
    void AddEdge(std::int32_t from, std::int32_t to) { _edges.emplace(from, to); }
    void AddAnswer(std::int32_t node, int answer) { _answers.emplace(node, answer); }
    void AddEnding(std::int32_t ending) { _endings.insert(ending); }

    // What the story can reach, counted; each kind is unknown (0) until set.
    struct Counts {
        std::size_t nodes = 0;
        std::size_t answers = 0;
        std::size_t endings = 0;
    };
    void SetReachable(const Counts& reachable) { _reachable = reachable; }
    const Counts& Reachable() const { return _reachable; }

    bool HasNode(std::int32_t node) const { return _nodes.contains(node); }
    bool HasEdge(std::int32_t from, std::int32_t to) const { return _edges.contains({from, to}); }
    bool HasAnswer(std::int32_t node, int answer) const {
        return _answers.contains({node, answer});
    }
    bool HasEnding(std::int32_t ending) const { return _endings.contains(ending); }

    const std::set<std::int32_t>& Nodes() const { return _nodes; }
    const std::set<std::pair<std::int32_t, std::int32_t>>& Edges() const { return _edges; }
    const std::set<std::pair<std::int32_t, int>>& Answers() const { return _answers; }
    const std::set<std::int32_t>& Endings() const { return _endings; }

private:
    std::set<std::int32_t> _nodes;
    std::set<std::pair<std::int32_t, std::int32_t>> _edges;
    std::set<std::pair<std::int32_t, int>> _answers;
    std::set<std::int32_t> _endings;
    Counts _reachable;
};

}  // namespace StoryTools
