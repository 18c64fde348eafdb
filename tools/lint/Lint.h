#pragma once
// The story lint: reads a story (the sources of a content folder through the content
// compiler's reader, or the table files of built assets through the game's), and runs every
// check on it: the compiler's own, the story's shape, the runner's reading of values, the
// conditions along every way, and the words against the chat's layout in each language.
#include <filesystem>
#include <optional>
#include <vector>

#include "lint/Report.h"
#include "tables/Languages.h"

namespace StoryLint {

struct Options {
    // The sources to lint; or, when `tables` is set, the built assets whose tables to lint.
    std::filesystem::path content;
    std::optional<std::filesystem::path> tables;
    // Where the fonts, the layout values and the prefabs that texts are measured with come
    // from when sources are linted (the build's assets); built assets bring their own.
    std::filesystem::path layoutAssets;
    // The languages whose texts are checked; by default the base language and every
    // language with translations (sources), or with tables (assets).
    std::optional<std::vector<Corvane::Data::Languages>> languages;
};

Report Lint(const Options& options);

}  // namespace StoryLint
