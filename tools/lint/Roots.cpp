/*
 * Works out at which nodes play can enter a chapter, and what kind of entry each is. The kind
 * after an End record depends on how Show slots name that record, so the slots of the whole story
 * are read before the records are turned into roots.
 */
#include "lint/Roots.h"

#include <map>
#include <set>

#include "chat/ScriptValue.h"
#include "tables/TagManager.h"

namespace StoryLint {
namespace {

using Tag = TagManager::Table::Tag;

bool IsCheckpoint(const Timeline& cell) {
    return cell.cellType >= 1 && cell.cellType <= 3;  // checkpoints A, B and C
}

}  // namespace

std::optional<Shown> ShownBy(const StoryTools::Slot& slot) {
    if (slot.command != static_cast<std::int32_t>(Tag::Command::Show)) return std::nullopt;
    const auto parameter = static_cast<Tag::Parameter>(slot.parameter);
    if (parameter != Tag::Parameter::End && parameter != Tag::Parameter::Dream &&
        parameter != Tag::Parameter::Death)
        return std::nullopt;
    // A value that does not parse as a number names no End record, so the slot counts as showing
    // nothing.
    const auto end = Corvane::UI::ScriptValue::ParseInt32(slot.value);
    if (!end) return std::nullopt;
    return Shown{*end, parameter == Tag::Parameter::End};
}

std::vector<Root> RootsOf(const Story& story, const StoryChapter& chapter) {
    std::vector<Root> roots;
    const auto add = [&](std::int32_t node, Root::Kind kind) {
        // Drops nodes of other chapters and numbers no node has. One node may still be added
        // several times, with different kinds.
        if (ChapterOfId(node) == chapter.chapter && story.Find(node)) roots.push_back({node, kind});
    };
    add(FirstNodeOf(chapter.chapter), Root::Kind::ChapterStart);
    for (const auto& cell : story.timeline)
        if (IsCheckpoint(cell.record)) add(cell.record.id, Root::Kind::Checkpoint);
    // How each End record is shown, anywhere in the story.
    std::map<std::int32_t, std::set<bool>> shown;
    // A record shown in one chapter may resume play in another, so looking through this chapter
    // alone would miss roots.
    for (const StoryChapter& c : story.chapters) {
        for (const StoryNode& node : c.nodes) {
            for (const StoryTools::Slot& slot : StoryTools::SlotsOf(node.record))
                if (const auto s = ShownBy(slot)) shown[s->end].insert(s->ending);
        }
    }
    for (const auto& end : story.ends) {
        const auto it = shown.find(end.record.num);
        if (it == shown.end()) continue;
        // A record shown both by End and by Dream collects {false, true} and counts as
        // AfterDeathOrDream; AfterEnding needs {true} alone.
        const bool onlyEndings = it->second == std::set<bool>{true};
        add(end.record.resetID,
            onlyEndings ? Root::Kind::AfterEnding : Root::Kind::AfterDeathOrDream);
    }
    return roots;
}

}  // namespace StoryLint
