#pragma once
// The story read from built assets: the table files the game loads, read by the game's own
// record reader. Nothing there says where a record was written, so findings name the table
// file and the record; and since no compiler checked these records, what the compiler would
// have refused (links and catalogue records that name no node, a link the runner needs but
// the node lacks, a kind the chat does not know) is checked here.
#include <filesystem>
#include <optional>
#include <vector>

#include "lint/Report.h"
#include "lint/Story.h"

namespace StoryLint {

// `languages`: those whose texts are checked; without a list, every language with tables.
Story ReadTableStory(const std::filesystem::path& assetsDir,
                     const std::optional<std::vector<Languages>>& languages, Report& report);

// What a compiler would have refused in records read from tables.
void CheckRecords(const Story& story, Report& report);

}  // namespace StoryLint
