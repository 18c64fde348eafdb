#pragma once
// The program as the tests here run it: on the starter story's assets (tests/fixtures), so
// that what they read does not move with the story the game ships. A test that brings assets
// of its own names them after this (the last --assets counts).
#include <filesystem>
#include <set>
#include <string>

#include "support/StarterStory.h"

namespace AppTesting {

inline const std::string ProgramFile = LF_BINARY_DIR "/bin/lanternfall";
inline const std::string Program =
    ProgramFile + " --assets " + Platform::Testing::StarterAssets.string();

// Fills `folder` with links to the starter story's assets, its table files one by one, but for
// the table files named in `without` (which the test writes itself).
inline void LinkStarterAssets(const std::filesystem::path& folder,
                              const std::set<std::string>& without) {
    namespace fs = std::filesystem;
    const fs::path& starter = Platform::Testing::StarterAssets;
    for (const auto& entry : fs::directory_iterator(starter)) {
        if (entry.path().filename() != "Data")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    }
    fs::create_directories(folder / "Data");
    for (const auto& entry : fs::directory_iterator(starter / "Data")) {
        const std::string name = entry.path().filename().string();
        if (!without.contains(name)) fs::create_symlink(entry.path(), folder / "Data" / name);
    }
}

}  // namespace AppTesting
