/*
 * Turns coverage text into a set of facts and back. Read loads a file and hands its text to Parse,
 * which lets ReadFactLines drop comments and blank lines and pass each remaining line to ReadFact.
 * That picks the kind of fact by the first word, checks the numbers and adds the fact to one
 * shared Coverage, or returns the reason it can't. A single rejected line makes the whole text
 * yield nothing. Write produces the same line format from the sorted sets.
 */
#include "story/Coverage.h"

#include <algorithm>

#include "story/FactLines.h"
#include "tablec/Text.h"

namespace StoryTools {
namespace {

using TableCompiler::ParseInt32;
using TableCompiler::Trim;
using TableCompiler::Words;

// One side of an edge. A literal 0 is refused although End is 0, so a stop can only come from the
// word "end".
std::optional<std::int32_t> Stop(std::string_view word) {
    if (word == "end") return Coverage::End;
    const auto id = ParseInt32(word);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

std::string ReadReachable(const std::vector<std::string_view>& words, std::string_view line,
                          Coverage& coverage) {
    const auto count = words.size() == 3 ? ParseInt32(words[2]) : std::nullopt;
    // Starts from the counts read so far, so that a line for one kind leaves the other two as they
    // were when all three are stored again.
    Coverage::Counts counts = coverage.Reachable();
    std::size_t* into = nullptr;
    if (words.size() == 3 && words[1] == "nodes") into = &counts.nodes;
    if (words.size() == 3 && words[1] == "answers") into = &counts.answers;
    if (words.size() == 3 && words[1] == "endings") into = &counts.endings;
    // `into` stays null for an unknown kind or a wrong number of words. The sign is tested before
    // the cast below, which would turn -1 into a huge count that wins every maximum.
    if (!into || !count || *count < 0)
        return "expected 'reachable nodes|answers|endings COUNT', not '" + std::string(line) + "'";
    *into = std::max(*into, static_cast<std::size_t>(*count));
    coverage.SetReachable(counts);
    return "";
}

// One line's fact into `coverage`; the reason it is not one, or empty.
std::string ReadFact(std::string_view line, Coverage& coverage) {
    const auto words = Words(line);
    // There is always a first word, because ReadFactLines passes on no empty line.
    const std::string_view kind = words[0];
    if (kind == "node" || kind == "ending") {
        const auto number = words.size() == 2 ? ParseInt32(words[1]) : std::nullopt;
        if (!number || *number <= 0)
            return "expected '" + std::string(kind) + " NUMBER', not '" + std::string(line) + "'";
        kind == "node" ? coverage.AddNode(*number) : coverage.AddEnding(*number);
        return "";
    }
    if (kind == "edge") {
        // "edge A->B", spaces around the arrow allowed.
        const std::string_view rest = Trim(line.substr(4));
        // The arrow is searched in the rest of the line, not in `words`, since "A->B" is one word
        // and "A -> B" is three.
        const auto arrow = rest.find("->");
        const auto from =
            arrow == std::string_view::npos ? std::nullopt : Stop(Trim(rest.substr(0, arrow)));
        const auto to =
            arrow == std::string_view::npos ? std::nullopt : Stop(Trim(rest.substr(arrow + 2)));
        // Only the target may be the stop: "edge 10002900->end" is taken, "edge end->10002900" is
        // not.
        if (!from || *from == Coverage::End || !to)
            return "expected 'edge FROM->TO' (TO may be 'end'), not '" + std::string(line) + "'";
        coverage.AddEdge(*from, *to);
        return "";
    }
    if (kind == "answer") {
        const auto node = words.size() == 3 ? ParseInt32(words[1]) : std::nullopt;
        const auto answer = words.size() == 3 ? ParseInt32(words[2]) : std::nullopt;
        if (!node || *node <= 0 || !answer || *answer < 1 || *answer > 4)
            return "expected 'answer NODE N' with N from 1 to 4, not '" + std::string(line) + "'";
        coverage.AddAnswer(*node, *answer);
        return "";
    }
    if (kind == "reachable") return ReadReachable(words, line, coverage);
    return "unknown line '" + std::string(kind) + "' (node, edge, answer, ending, reachable)";
}

}  // namespace

std::optional<Coverage> Coverage::Parse(std::string_view text, const std::string& file,
                                        std::vector<std::string>& errors) {
    Coverage coverage;
    // Reading goes on after a wrong line, so `errors` gets all of them in one pass; the partly
    // filled coverage is then dropped.
    if (!ReadFactLines(text, file, errors,
                       [&](std::string_view line) { return ReadFact(line, coverage); }))
        return std::nullopt;
    return coverage;
}

std::optional<Coverage> Coverage::Read(const std::filesystem::path& path,
                                       std::vector<std::string>& errors) {
    const auto text = TableCompiler::ReadTextFile(path.string());
    if (!text) {
        errors.push_back(path.string() + ": cannot read the coverage file");
        return std::nullopt;
    }
    return Parse(*text, path.string(), errors);
}

std::string Coverage::Write() const {
    std::string out = "# Lanternfall story coverage: what explorer runs reached.\n";
    for (std::int32_t node : _nodes) out += "node " + std::to_string(node) + "\n";
    for (const auto& [from, to] : _edges) {
        // The stop has to be written as a word, since Stop refuses "0" when the file is read back.
        out +=
            "edge " + std::to_string(from) + "->" + (to == End ? "end" : std::to_string(to)) + "\n";
    }
    for (const auto& [node, answer] : _answers)
        out += "answer " + std::to_string(node) + " " + std::to_string(answer) + "\n";
    for (std::int32_t ending : _endings) out += "ending " + std::to_string(ending) + "\n";
    // A count of 0 means unknown and gets no line; reading the file back leaves it at 0.
    const auto reachable = [&](const char* kind, std::size_t count) {
        if (count > 0) out += std::string("reachable ") + kind + " " + std::to_string(count) + "\n";
    };
    reachable("nodes", _reachable.nodes);
    reachable("answers", _reachable.answers);
    reachable("endings", _reachable.endings);
    return out;
}

}  // namespace StoryTools
