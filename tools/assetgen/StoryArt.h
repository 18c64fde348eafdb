#pragma once
// The story's own pictures beyond the starter set (StoryArt.cpp): the portraits
// of the later cast, the chapters' chat backgrounds and the frames of the chapters' clips.
#include <filesystem>

namespace AssetGen {

void StoryArt(const std::filesystem::path& out);

}  // namespace AssetGen
