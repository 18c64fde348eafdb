#pragma once
// The story as the lint checks it, whichever way it was read: each chapter's records as the
// game gets them, each with the place it was written (the script's line, or the table file
// when the story comes from built assets), each text in every language checked with the
// place of its translation, and the catalogue records that lead into the chapters.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lint/Report.h"
#include "tables/ChatData.h"
#include "tables/End.h"
#include "tables/Languages.h"
#include "tables/Prologue.h"
#include "tables/Timeline.h"

namespace StoryLint {

using Corvane::Data::Languages;

// A node's words in one language.
struct StoryText {
    std::string text;
    Place at;
    // The table holds it: the game shows it. A translation the table does not use (its answers
    // do not match) is kept to be checked, but not measured.
    bool shown = true;
    std::vector<Place> answerAt;  // per answer of a choice; empty: all at `at`
};

struct StoryNode {
    ChatData record;
    Place at;                     // the header
    std::array<Place, 4> slotAt;  // each command slot
    std::vector<Place> linkAt;    // each link
    std::map<Languages, StoryText> texts;

    const Place& SlotAt(int slot) const;
    const Place& LinkAt(std::size_t link) const;
};

struct StoryChapter {
    int chapter = 0;
    std::string file;
    std::vector<StoryNode> nodes;  // in the order written
    // The chapter read without an error of its own: its records are what the writer meant, so
    // the checks of its story run (after an error they would only repeat it).
    bool checked = true;
};

template <class R>
struct Placed {
    R record;
    Place at;
};

struct Story {
    std::vector<StoryChapter> chapters;
    std::vector<Placed<End>> ends;
    std::vector<Placed<Timeline>> timeline;
    std::vector<Placed<Prologue>> prologues;
    // Every language whose texts are checked; the base language first.
    std::vector<Languages> languages;

    // The node with this chat id in any chapter; Index() must have run since the last change.
    const StoryNode* Find(std::int32_t id) const;
    const StoryChapter* ChapterOf(std::int32_t id) const;
    void Index();

private:
    std::map<std::int32_t, const StoryNode*> _nodes;
};

constexpr std::int32_t ChapterSpan = 10'000'000;

constexpr int ChapterOfId(std::int32_t id) {
    return id / ChapterSpan;
}

constexpr std::int32_t FirstNodeOf(int chapter) {
    return chapter * ChapterSpan + 100;
}

}  // namespace StoryLint
