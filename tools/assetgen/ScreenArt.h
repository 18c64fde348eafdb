#pragma once
// The screens' starter pictures and the loading screen's wind (ScreenArt.cpp).
#include <filesystem>

namespace AssetGen {

void ScreenArt(const std::filesystem::path& out);

}  // namespace AssetGen
