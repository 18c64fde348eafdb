#pragma once
// The story read from a content folder by the content compiler's own reader: its read and
// reference errors become findings at their lines, its translations are taken as the
// compiler takes them, and every translation that is missing, fuzzy, outdated or obsolete is
// reported at its PO file.
#include <filesystem>
#include <optional>
#include <vector>

#include "lint/Report.h"
#include "lint/Story.h"

namespace StoryLint {

// `languages`: the languages whose texts are checked (the base language is always among
// them); without a list, the base language and every language that has a translations folder.
Story ReadSourceStory(const std::filesystem::path& contentDir,
                      const std::optional<std::vector<Languages>>& languages, Report& report);

}  // namespace StoryLint
