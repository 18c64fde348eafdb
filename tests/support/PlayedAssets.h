#pragma once
// Points a game harness at the asset folder it plays (the starter story's, or a fixture
// story's): the asset directory, and the table loader's data path, which it caches, read
// again from there.
#include <filesystem>

#include "platform/core/AssetDirectory.h"
#include "tables/TableLoad.h"

namespace Platform::Testing {

inline void PlayAssets(const std::filesystem::path& root) {
    Platform::AssetDirectory::SetRoot(root);
    TableLoad::ResetDataPathForTests();
}

}  // namespace Platform::Testing
