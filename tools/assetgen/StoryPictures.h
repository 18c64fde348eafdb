#pragma once
// The pictures the starter story names in its catalogues and its first chapter: endings and
// deaths, prologue pages, character wallpapers, achievement badges and titles, history items,
// timeline checkpoints and the chapter's own pictures.
#include <filesystem>

namespace AssetGen {

void StoryPictures(const std::filesystem::path& out);

}  // namespace AssetGen
