#pragma once
// The pictures of the endings, dreams, deaths and prologue pages, the death screen's backdrop
// and the board of endings' route pictures (EndingArt.cpp).
#include <filesystem>

namespace AssetGen {

void EndingArt(const std::filesystem::path& out);

}  // namespace AssetGen
