#pragma once
// Every file the generator writes, so that it can list what the build paints: the content
// compiler counts those pictures as existing (content/starter-assets.txt).
#include <filesystem>
#include <vector>

namespace AssetGen {

void RecordPainted(const std::filesystem::path& file);
const std::vector<std::filesystem::path>& PaintedFiles();

}  // namespace AssetGen
