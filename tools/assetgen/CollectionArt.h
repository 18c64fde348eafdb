#pragma once
#include <filesystem>

namespace AssetGen {

// The timeline's map and cells, the collectibles, badges, titles, wallpapers and the parts the
// collection screens are built from.
void CollectionArt(const std::filesystem::path& out);

}  // namespace AssetGen
