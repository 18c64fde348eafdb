#pragma once
// A chapter made up for measuring the chat: runs of nine NormalDialog nodes (two speakers,
// each line its own text) and then a two-answer Select whose answers Add Character, with a
// Bigger condition every 50 nodes; no delays. It is written as the chapter's two table files
// into an asset folder that otherwise links to the built assets, so the game loads it as it
// loads any chapter.
#include <cstdint>
#include <filesystem>

namespace Bench {

// The chapter's number and its first node.
inline constexpr int GeneratedChapterNumber = 3;
inline constexpr std::int32_t GeneratedFirstNode = 30000100;

// An asset folder at `folder` with the built assets and the generated chapter of `nodes`
// nodes in place of chapter 3.
void WriteGeneratedAssets(const std::filesystem::path& builtAssets,
                          const std::filesystem::path& folder, int nodes);

}  // namespace Bench
