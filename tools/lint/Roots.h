#pragma once
// Where play enters a chapter: its first node, the checkpoints of the timeline (a restart
// empties the event log and sets every statistic to 0), and the nodes where play resumes
// after an ending, a dream or a death that some Show command names (an ending clears events
// and statistics; a death takes the characters back to the chapter's start).
#include <cstdint>
#include <optional>
#include <vector>

#include "lint/Story.h"
#include "story/NodeEdges.h"

namespace StoryLint {

struct Root {
    enum class Kind { ChapterStart, Checkpoint, AfterEnding, AfterDeathOrDream };
    std::int32_t node = 0;
    Kind kind = Kind::ChapterStart;
};

std::vector<Root> RootsOf(const Story& story, const StoryChapter& chapter);

// The End record a Show slot hands over to, and whether it ends the story (End), or shows a
// dream or a death; nothing for a slot that shows none of them.
struct Shown {
    std::int32_t end = 0;
    bool ending = false;  // Show End, which clears events and statistics
};
std::optional<Shown> ShownBy(const StoryTools::Slot& slot);

}  // namespace StoryLint
