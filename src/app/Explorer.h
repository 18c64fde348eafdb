#pragma once
// Plays the story again and again, each run a fresh game from a clean data directory, taking
// at each choice an answer no run has taken yet (else a random one), until every node, answer
// and ending the story's tables can reach has been seen, or every answer of every choice met
// has been taken and a few more runs find nothing new, or a bound is hit. Then, for what the
// conditions kept out of those runs, runs aimed at each reachable node not seen yet: the way
// to it in the tables, the statistics and events its conditions need (see story/Aim.h).
// Each run is the program itself with --autoplay, so a run starts with nothing of the last
// one's state; what it reached is read from its transcript.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "story/Aim.h"
#include "story/Coverage.h"
#include "story/Reachable.h"

namespace App {

struct ExploreOptions {
    std::filesystem::path program;  // the lanternfall program that plays each run
    std::filesystem::path assetsDir;
    std::string language;  // empty: the game's default
    std::uint64_t seed = 1;
    int runs = 200;
};

class Explorer {
public:
    // Runs in a row that find nothing new after which the runs of untaken answers stop.
    static constexpr int QuietRunsToStop = 3;
    // Then runs aimed at the reachable nodes no run has seen, each node at most this often.
    static constexpr int AimsPerNode = 2;

    explicit Explorer(ExploreOptions options);

    // Plays until done; false when the story's tables cannot be read or a run could not be
    // played at all (`Problem` says why).
    bool Explore();
    // What the story can reach, which the counts are out of (Explore reads it from the
    // assets' chat scripts).
    void SetReach(StoryTools::Reach reach);
    // The story's chat scripts and reset nodes: what it can reach, and the nodes a transcript
    // passes without a line of their own (see AddTranscript).
    void SetStory(std::map<std::int32_t, ChatData> scripts, const StoryTools::Resets& resets,
                  std::vector<StoryTools::Checkpoint> checkpoints = {});
    // Of what the story can reach: the nodes seen, the answers taken, the endings shown.
    StoryTools::Coverage::Counts SeenOfReachable() const;
    bool SawAllReachable() const;
    // Folds one run's transcript into what was reached; true when it added something. A
    // blank node that runs no command leaves no line: with the story's scripts, such nodes
    // between two nodes of the transcript that no link joins are found as the way between.
    bool AddTranscript(std::string_view transcript);

    const StoryTools::Coverage& Coverage() const { return _coverage; }
    int Runs() const { return _runs; }
    int AimedRuns() const { return _aimedRuns; }
    // The nodes that aimed runs saw first.
    const std::set<std::int32_t>& FoundByAimedRuns() const { return _foundByAims; }
    bool HitRunBound() const { return _hitBound; }
    // True when every answer of every choice seen has been taken.
    bool AllAnswersTaken() const;
    std::size_t AnswersOffered() const;
    std::size_t ChoicesSeen() const { return _buttons.size(); }
    const std::set<std::string>& StoryErrors() const { return _storyErrors; }
    const std::string& Problem() const { return _problem; }
    // What the runs reached, for the writer: a few lines.
    std::string Summary() const;

private:
    // An aimed run: the aim, and the timeline record of a checkpoint to restart from once
    // play first stops, and play on.
    struct AimedRun {
        StoryTools::Aim aim;
        std::optional<std::int32_t> checkpoint;
    };
    // Plays run `run` (aimed when given) and folds it in; nothing when the run could not be
    // played.
    std::optional<bool> PlayOnce(int run, const AimedRun* aimed = nullptr);
    // The first reachable node no run has seen that has been aimed at less than AimsPerNode
    // times and has a way to it, and that way. A node aimed at that often whose way needs an
    // event clear gets one more run, restarting from the last checkpoint of a chapter before
    // its own (the restart clears the events that every playthrough sets before).
    std::optional<AimedRun> NextAim();
    // The silent nodes on the way from `from` to `to`, in order, when `to` is no link of
    // `from`; empty when it is, or when no way of silent nodes joins them.
    std::vector<std::int32_t> SilentWay(std::int32_t from, std::int32_t to) const;

    ExploreOptions _options;
    StoryTools::Coverage _coverage;
    std::map<std::int32_t, int> _buttons;  // the choices seen and their button counts
    std::set<std::string> _storyErrors;
    std::string _problem;
    int _runs = 0;
    int _aimedRuns = 0;
    std::map<std::int32_t, int> _aims;  // the nodes aimed at, and how often
    std::set<std::int32_t> _foundByAims;
    bool _hitBound = false;
    StoryTools::Reach _reach;
    std::map<std::int32_t, ChatData> _scripts;
    StoryTools::Resets _resets;
    std::vector<StoryTools::Checkpoint> _checkpoints;
};

}  // namespace App
