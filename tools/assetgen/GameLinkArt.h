#pragma once
// The cross-promotion window's pictures: the placeholders a tile shows until its game's
// picture arrives (or when it never does), the empty tile and the social-page icon.
#include <filesystem>

namespace AssetGen {

void GameLinkArt(const std::filesystem::path& out);

}  // namespace AssetGen
