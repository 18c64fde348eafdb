#pragma once
// The chat's starter pictures (ChatArt.cpp).
#include <filesystem>

namespace AssetGen {

void ChatArt(const std::filesystem::path& out);

}  // namespace AssetGen
