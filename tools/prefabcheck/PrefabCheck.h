#pragma once
// The build's check of every prefab: each file under the prefab folder is parsed as the game
// parses it (types, keys, value forms, references to the layout values, the parts and child
// paths a key names), against the layout values file the build made and, when given, the
// pictures and fonts of the assets. Then the checked files are installed into the assets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace PrefabCheck {

struct Options {
    std::filesystem::path prefabs;                // content/Layout/Prefabs
    std::filesystem::path values;                 // the merged Layout/values.json
    std::optional<std::filesystem::path> assets;  // checks that pictures and fonts exist
};

struct Result {
    int checked = 0;
    std::vector<std::string> errors;  // "<file>: <node path>: <key>: <what>", one a file at most
};

// The prefab files below a folder, sorted, so the report reads the same on every run.
std::vector<std::filesystem::path> PrefabFiles(const std::filesystem::path& folder);

Result Check(const Options& options);

// Copies the prefabs below `from` to the same paths below `to` and removes from `to` the
// files that are no longer prefabs (the folder is the build's).
void Install(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace PrefabCheck
