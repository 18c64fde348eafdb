#pragma once
// The story's own pictures and sounds beyond the starter set (StoryArt.cpp): the portraits
// of the later cast, the chapters' chat backgrounds, the frames of the chapters' clips and
// the effects the chapters play.
#include <filesystem>

namespace AssetGen {

void StoryArt(const std::filesystem::path& out);

}  // namespace AssetGen
