/*
 * Answers questions about a story already read: where a slot or link was written, falling back to
 * the node's header, and which node or chapter an id belongs to.
 */
#include "lint/Story.h"

namespace StoryLint {

const Place& StoryNode::SlotAt(int slot) const {
    const Place& place = slotAt[static_cast<std::size_t>(slot)];
    return place.file.empty() ? at : place;
}

const Place& StoryNode::LinkAt(std::size_t link) const {
    return link < linkAt.size() && !linkAt[link].file.empty() ? linkAt[link] : at;
}

const StoryNode* Story::Find(std::int32_t id) const {
    const auto it = _nodes.find(id);
    return it == _nodes.end() ? nullptr : it->second;
}

void Story::Index() {
    _nodes.clear();
    // A number used twice keeps the first node written, since emplace leaves an existing entry
    // alone. The map points into the chapters' vectors, so adding or moving nodes calls for
    // another Index().
    for (const StoryChapter& chapter : chapters)
        for (const StoryNode& node : chapter.nodes) _nodes.emplace(node.record.num, &node);
}

const StoryChapter* Story::ChapterOf(std::int32_t id) const {
    for (const StoryChapter& chapter : chapters)
        if (chapter.chapter == ChapterOfId(id)) return &chapter;
    return nullptr;
}

}  // namespace StoryLint
