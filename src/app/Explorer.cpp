/*
 * Drives the exploration as a loop of child processes. Explore reads the story's tables, then
 * PlayOnce writes the coverage so far to a file, spawns the program with it and hands the
 * transcript to AddTranscript, which grows the same coverage the next run is given. Runs are
 * therefore played one after another, and their order matters. Once the untaken-answer runs dry
 * up, NextAim picks targets from what is reachable but not yet in the coverage. The story must be
 * set before transcripts are folded in, since SilentWay needs the scripts to fill gaps between
 * nodes. Summary reads the totals that are left at the end.
 */
#include "app/Explorer.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <deque>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "chat/ChatNodes.h"
#include "story/NodeEdges.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that a run sees the same
// environment as its parent.
extern char** environ;

namespace App {

namespace {

namespace fs = std::filesystem;

// Splits at tabs and keeps empty fields, so "a\t" gives "a" and "". There is at least one field
// even for an empty line, which lets callers read fields[0] unchecked. The views point into `line`
// and last only as long as its text does.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// The whole text must be the number: "12a", an empty field and a value beyond 32 bits all give
// nothing, so a malformed field is never taken for a node.
std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A choice's entry shows its answers one a line, written "\n" in the transcript.
int AnswerCountOf(std::string_view shown) {
    // One more than the separators, so "yes\nno" in its written form counts 2 and a text without a
    // separator counts 1.
    int count = 1;
    for (std::size_t at = shown.find("\\n"); at != std::string_view::npos;
         at = shown.find("\\n", at + 2))
        ++count;
    return count;
}

// A single figure to compare before and after a transcript. A new edge between two known nodes
// raises it too, so that also counts as finding something.
std::size_t Facts(const StoryTools::Coverage& coverage) {
    return coverage.Nodes().size() + coverage.Edges().size() + coverage.Answers().size() +
           coverage.Endings().size();
}

// A file that cannot be opened reads as empty text, which AddTranscript takes as a run that added
// nothing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of the system's temporary directory, for one run's data and transcript.
std::optional<fs::path> MakeRunDirectory() {
    // mkdtemp replaces the X's in place, so the string has to be writable and holds the real
    // folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "lanternfall-explore-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

// Runs `args` (args[0] the program) without a shell; its exit status, or nothing.
std::optional<int> Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers reach into `args`, which must stay unchanged until the spawn is done. The cast
    // only satisfies the char* signature.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] has to be a path to the program. It returns its
    // error number directly and starts the child without waiting.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    // A child killed by a signal has no exit status to give, and counts as not finished.
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// A node that leaves no line in a transcript: a blank that adds nothing to the chat and runs
// no command (it tests a condition, or only passes the chat on).
bool IsSilent(const ChatData& node) {
    using NodeType = TagManager::Table::Tag::NodeType;
    if (!Corvane::UI::ChatNodes::Is(node, NodeType::Blank) &&
        !Corvane::UI::ChatNodes::Is(node, NodeType::Blank_Playsound))
        return false;
    for (const StoryTools::Slot& slot : StoryTools::SlotsOf(node))
        if (Corvane::UI::ChatNodes::IsAction(slot.command)) return false;
    return true;
}

}  // namespace

Explorer::Explorer(ExploreOptions options) : _options(std::move(options)) {}

// Keeps the way with the fewest nodes. With links 10 to 11 to 12 to 13, where 11 and 12 are
// silent, the call (10, 13) records 11 from 10 and 12 from 11, meets 13 among the links of 12,
// walks back 12, 11 and returns 11, 12.
std::vector<std::int32_t> Explorer::SilentWay(std::int32_t from, std::int32_t to) const {
    const auto start = _scripts.find(from);
    if (start == _scripts.end()) return {};
    // Breadth first from `from`, through silent nodes only; `came` holds each one's way in.
    std::map<std::int32_t, std::int32_t> came;
    std::deque<std::int32_t> queue;
    // True when `node` links straight to `to`; otherwise queues its silent targets. `to` is
    // compared before the silence test because it has a line of its own and would fail that test.
    // The emplace succeeds once per node, so loops in the story cannot keep the search going.
    const auto next = [&](const ChatData& node, std::int32_t at) {
        for (const StoryTools::Edge& edge : StoryTools::EdgesOf(node)) {
            if (!edge.to || *edge.to == 0) continue;
            if (*edge.to == to) return true;
            const auto it = _scripts.find(*edge.to);
            if (it == _scripts.end() || !IsSilent(it->second) || *edge.to == from) continue;
            if (came.emplace(*edge.to, at).second) queue.push_back(*edge.to);
        }
        return false;
    };
    // This call also fills the queue when the answer is no, so it has to come before the loop.
    if (next(start->second, from)) return {};
    while (!queue.empty()) {
        const std::int32_t at = queue.front();
        queue.pop_front();
        if (!next(_scripts.at(at), at)) continue;
        std::vector<std::int32_t> way;
        for (std::int32_t node = at; node != from; node = came.at(node)) way.push_back(node);
        return {way.rbegin(), way.rend()};
    }
    return {};
}

// Reads the transcript line by line, with `last` as the node the play stands on; 0 means there is
// none yet, so no edge is drawn into the next node.
bool Explorer::AddTranscript(std::string_view transcript) {
    const std::size_t before = Facts(_coverage);
    std::int32_t last = 0;
    // Several lines in a row may name one node, such as a choice's entry and its answer, and they
    // count as one visit. `last` moves along the silent nodes, so after 10, a visit to 13 by way
    // of 11 and 12 adds the edges 10-11, 11-12 and 12-13. With no silent way, the edge goes
    // straight from `last` to `node`.
    auto visit = [&](std::int32_t node) {
        if (node == last) return;
        if (last != 0) {
            for (std::int32_t silent : SilentWay(last, node)) {
                _coverage.AddNode(silent);
                _coverage.AddEdge(last, silent);
                last = silent;
            }
        }
        _coverage.AddNode(node);
        if (last != 0) _coverage.AddEdge(last, node);
        last = node;
    };
    // Filled by message entries and read by the answer lines after them, within this transcript
    // only.
    std::map<std::int32_t, int> shownAnswers;
    while (!transcript.empty()) {
        const std::size_t newline = transcript.find('\n');
        const std::string_view line = transcript.substr(0, newline);
        // A last line without a newline is still read, and then ends the loop.
        transcript.remove_prefix(newline == std::string_view::npos ? transcript.size()
                                                                   : newline + 1);
        const std::vector<std::string_view> fields = Fields(line);
        const std::string_view kind = fields[0];
        if (kind == "end") {
            // The chat stopped after the last node: the way out of it is the story's end.
            if (fields.size() > 1 && fields[1] == "no next node" && last != 0)
                _coverage.AddEdge(last, StoryTools::Coverage::End);
            if (fields.size() > 1 && fields[1].starts_with("story error: "))
                _storyErrors.emplace(fields[1]);
            continue;
        }
        // A checkpoint restart is no way of the story: what follows starts afresh.
        if (kind == "restart") {
            last = 0;
            continue;
        }
        // Only these name the story's nodes (a restart's first number is a timeline record).
        if (kind != "entry" && kind != "popover" && kind != "answer" && kind != "command") continue;
        if (fields.size() < 2) continue;
        const std::optional<std::int32_t> node = Number(fields[1]);
        if (!node) continue;
        visit(*node);
        if (kind == "entry" && fields.size() >= 5 && fields[2] == "message") {
            shownAnswers[*node] = AnswerCountOf(fields[4]);
        } else if (kind == "answer" && fields.size() >= 3) {
            if (const auto button = Number(fields[2])) {
                // The transcript counts buttons from 0 and the coverage counts answers from 1:
                // button 0 is answer 1, matching the loop in AllAnswersTaken.
                _coverage.AddAnswer(*node, *button + 1);
                // The first count stored for a choice stays, whatever later runs show. A choice
                // answered without a message entry before it gets 0, and so asks for no answers.
                _buttons.emplace(*node, shownAnswers.contains(*node) ? shownAnswers[*node] : 0);
            }
        } else if (kind == "command" && fields.size() >= 5 && fields[2] == "Show" &&
                   (fields[3] == "End" || fields[3] == "Dream" || fields[3] == "Death")) {
            if (const auto ending = Number(fields[4])) _coverage.AddEnding(*ending);
        }
    }
    return Facts(_coverage) > before;
}

// Also true when no choice has been met, so a story without choices stops on quiet runs alone.
bool Explorer::AllAnswersTaken() const {
    for (const auto& [choice, buttons] : _buttons) {
        for (int answer = 1; answer <= buttons; ++answer)
            if (!_coverage.HasAnswer(choice, answer)) return false;
    }
    return true;
}

std::size_t Explorer::AnswersOffered() const {
    std::size_t offered = 0;
    for (const auto& [choice, buttons] : _buttons) offered += static_cast<std::size_t>(buttons);
    return offered;
}

// The result has three cases: true for a run that added something, false for one that added
// nothing, and no value for a failure, which makes Explore give up.
std::optional<bool> Explorer::PlayOnce(int run, const AimedRun* aimed) {
    const std::optional<fs::path> folder = MakeRunDirectory();
    if (!folder) {
        _problem = "cannot make a temporary folder for a run";
        return std::nullopt;
    }
    const fs::path taken = *folder / "taken.txt";
    const fs::path transcript = *folder / "transcript.tsv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // child opens it.
    std::ofstream(taken, std::ios::trunc) << _coverage.Write();
    // Run numbers start at 0 and shift the seed: with seed 1, run 0 plays seed 1 and run 3 plays
    // seed 4. Aimed runs carry on the same numbering.
    std::vector<std::string> args = {
        _options.program.string(), "--headless", "--autoplay", "--seed",
        std::to_string(_options.seed + static_cast<std::uint64_t>(run)), "--untaken-first",
        taken.string(),
        // On past a chapter's end into the next, and past a death into the retry: the lines
        // a retry shows are only met by a run that lives through the same choice again.
        "--through-chapters", "--to-ending", "--data-dir", (*folder / "data").string(),
        "--transcript", transcript.string(), "--assets", _options.assetsDir.string()};
    if (aimed) {
        const fs::path file = *folder / "aim.txt";
        std::ofstream(file, std::ios::trunc) << aimed->aim.Write();
        args.push_back("--aim");
        args.push_back(file.string());
        if (aimed->checkpoint) {
            args.push_back("--checkpoint");
            args.push_back(std::to_string(*aimed->checkpoint));
        }
    }
    if (!_options.language.empty()) {
        args.push_back("--lang");
        args.push_back(_options.language);
    }
    const std::optional<int> status = Spawn(args);
    // Has to be read before the folder is removed below, whatever the exit status was.
    const std::string text = ReadAll(transcript);
    // A folder that cannot be removed does not fail the run.
    std::error_code ignored;
    fs::remove_all(*folder, ignored);
    // 1 is a story error, written in the transcript; anything else means no run was played.
    if (!status || (*status != 0 && *status != 1)) {
        _problem = "run " + std::to_string(run + 1) + " of " + _options.program.string() +
                   " did not finish" +
                   (status ? " (exit status " + std::to_string(*status) + ")" : "");
        return std::nullopt;
    }
    return AddTranscript(text);
}

void Explorer::SetStory(std::map<std::int32_t, ChatData> scripts, const StoryTools::Resets& resets,
                        std::vector<StoryTools::Checkpoint> checkpoints) {
    // Comes first because it reads `scripts`, which the next line moves away.
    SetReach(StoryTools::ReachOfStory(scripts, resets));
    _scripts = std::move(scripts);
    _resets = resets;
    _checkpoints = std::move(checkpoints);
}

void Explorer::SetReach(StoryTools::Reach reach) {
    _reach = std::move(reach);
    // The sizes are taken from the member, as `reach` has just been moved from.
    _coverage.SetReachable({_reach.nodes.size(), _reach.answers.size(), _reach.endings.size()});
}

// Walks the reachable sets rather than the coverage, so something seen outside them is not counted
// and the comparison in SawAllReachable can use plain equality.
StoryTools::Coverage::Counts Explorer::SeenOfReachable() const {
    StoryTools::Coverage::Counts seen;
    for (std::int32_t node : _reach.nodes) seen.nodes += _coverage.HasNode(node) ? 1 : 0;
    for (const auto& [node, answer] : _reach.answers)
        seen.answers += _coverage.HasAnswer(node, answer) ? 1 : 0;
    for (std::int32_t ending : _reach.endings) seen.endings += _coverage.HasEnding(ending) ? 1 : 0;
    return seen;
}

bool Explorer::SawAllReachable() const {
    const StoryTools::Coverage::Counts seen = SeenOfReachable();
    // Without the test for empty, a reach that was never set would compare 0 with 0 and pass as
    // fully seen.
    return !_reach.nodes.empty() && seen.nodes == _reach.nodes.size() &&
           seen.answers == _reach.answers.size() && seen.endings == _reach.endings.size();
}

bool Explorer::Explore() {
    std::string error;
    const auto scripts = StoryTools::ReadChatScripts(_options.assetsDir, error);
    if (!scripts) {
        _problem = "cannot read the story's chat scripts: " + error;
        return false;
    }
    const auto resets = StoryTools::ReadResets(_options.assetsDir, error);
    if (!resets) {
        _problem = "cannot read the story's endings: " + error;
        return false;
    }
    const auto checkpoints = StoryTools::ReadCheckpoints(_options.assetsDir, error);
    if (!checkpoints) {
        _problem = "cannot read the story's timeline: " + error;
        return false;
    }
    SetStory(*scripts, *resets, *checkpoints);
    int quiet = 0;
    // The counter goes up only after a run was played, so a failed run is not included in it.
    for (_runs = 0; _runs < _options.runs;) {
        const std::optional<bool> found = PlayOnce(_runs);
        if (!found) return false;
        ++_runs;
        // Three quiet runs in a row are not enough by themselves: while an answer of a met choice
        // is still untaken, the runs go on, up to the bound.
        quiet = *found ? 0 : quiet + 1;
        if (SawAllReachable()) return true;
        if (AllAnswersTaken() && quiet >= QuietRunsToStop) break;
    }
    // Aimed runs share the same budget, so none are played when the first phase has used it up.
    if (_runs >= _options.runs) {
        _hitBound = true;
        return true;
    }
    while (!SawAllReachable()) {
        // Asked before the bound is checked: with nothing left to aim at, exploration ends as
        // complete even if the last allowed run was just played.
        std::optional<AimedRun> aim = NextAim();
        if (!aim) return true;
        if (_runs >= _options.runs) break;
        // A copy, since PlayOnce grows the coverage; the difference afterwards is what this aimed
        // run saw first.
        const std::set<std::int32_t> before = _coverage.Nodes();
        if (!PlayOnce(_runs, &*aim)) return false;
        for (std::int32_t node : _coverage.Nodes())
            if (!before.contains(node)) _foundByAims.insert(node);
        ++_runs;
        ++_aimedRuns;
    }
    _hitBound = !SawAllReachable();
    return true;
}

// Each aim handed out raises its node's count, which is what makes the loop in Explore end. With
// AimsPerNode at 2, counts 0 and 1 give ordinary aims, count 2 allows one try from a checkpoint,
// and 3 rules the node out.
std::optional<Explorer::AimedRun> Explorer::NextAim() {
    for (std::int32_t node : _reach.nodes) {
        if (_coverage.HasNode(node) || _aims[node] > AimsPerNode) continue;
        std::optional<StoryTools::Aim> aim = StoryTools::AimAt(_scripts, _resets, node);
        // No try is charged here, so the node is looked at again on the next call.
        if (!aim) continue;
        AimedRun run{*aim, std::nullopt};
        if (_aims[node] == AimsPerNode) {
            // An event paired with false is one that the way needs clear.
            const bool needsClear = std::any_of(aim->events.begin(), aim->events.end(),
                                                [](const auto& event) { return !event.second; });
            // The checkpoint of the latest chapter before the node's (the highest chat id).
            const StoryTools::Checkpoint* latest = nullptr;
            for (const StoryTools::Checkpoint& checkpoint : _checkpoints) {
                if (StoryTools::ChapterOfId(checkpoint.node) >= StoryTools::ChapterOfId(node))
                    continue;
                if (!latest || checkpoint.node > latest->node) latest = &checkpoint;
            }
            if (!needsClear || !latest) {
                // Puts the node past the limit, so later calls skip it without working out its aim
                // again.
                _aims[node] = AimsPerNode + 1;
                continue;
            }
            run.checkpoint = latest->record;
        }
        ++_aims[node];
        return run;
    }
    return std::nullopt;
}

std::string Explorer::Summary() const {
    // The order matters: a hit bound is named first because the later reasons would claim more
    // than the runs showed.
    const char* why = _hitBound           ? " (the run bound was hit)\n"
                      : SawAllReachable() ? " (every reachable node, answer and ending was seen)\n"
                      : _aimedRuns > 0
                          ? " (every answer of every choice met was taken, and every node not "
                            "seen was aimed at)\n"
                          : " (every answer of every choice met was taken)\n";
    std::string out = "explored in " + std::to_string(_runs) + " runs";
    if (_aimedRuns > 0)
        out += ", " + std::to_string(_aimedRuns) + " of them aimed at nodes not seen before";
    out += why;
    const StoryTools::Coverage::Counts seen = SeenOfReachable();
    const auto share = [](std::size_t part, std::size_t whole) {
        return std::to_string(part) + " of " + std::to_string(whole) + " reachable";
    };
    out += "nodes:   " + share(seen.nodes, _reach.nodes.size()) + " seen\n";
    out += "edges:   " + std::to_string(_coverage.Edges().size()) + " taken\n";
    // Two measures on one line: the share counts reachable answers only, while the brackets set
    // all answers taken against the buttons of the choices met.
    out += "answers: " + share(seen.answers, _reach.answers.size()) + " taken (" +
           std::to_string(_coverage.Answers().size()) + " of " + std::to_string(AnswersOffered()) +
           " on the " + std::to_string(ChoicesSeen()) + " choices met)\n";
    // The endings listed are the ones counted: reachable and seen.
    out += "endings: " + share(seen.endings, _reach.endings.size()) + " seen";
    std::string list;
    std::string unseenEndings;
    for (std::int32_t ending : _reach.endings) {
        // One pass sorts each ending into one of the two lists, and the separator depends on
        // whether that list already has an entry.
        std::string& into = _coverage.HasEnding(ending) ? list : unseenEndings;
        into += (into.empty() ? "" : ", ") + std::to_string(ending);
    }
    if (!list.empty()) out += " (" + list + ")";
    out += "\n";
    if (!unseenEndings.empty()) out += "endings not seen: " + unseenEndings + "\n";
    // What was reachable and not seen, so the writer knows where to look.
    constexpr std::size_t MissedListed = 20;
    std::string missed;
    std::size_t missing = 0;
    for (std::int32_t node : _reach.nodes) {
        if (_coverage.HasNode(node)) continue;
        // The count goes on past the listed ones: with 23 nodes missing, 20 are named and the line
        // ends in "and 3 more".
        if (++missing <= MissedListed) missed += " " + std::to_string(node);
    }
    if (missing > MissedListed)
        missed += " and " + std::to_string(missing - MissedListed) + " more";
    if (!missed.empty()) out += "nodes not seen:" + missed + "\n";
    for (const std::string& error : _storyErrors) out += error + "\n";
    return out;
}

}  // namespace App
