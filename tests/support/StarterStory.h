#pragma once
// The starter story the game-level tests play (tests/fixtures/starter), which the build
// compiles into an asset folder of its own: links to the built fonts, pictures, sounds and
// layout, and its own tables. The story the game ships grows and changes; what these tests
// read stays put. A game harness points the asset directory here after its SceneDriver is
// made (the driver points it at the built assets) and resets the table loader's data path.
#include <filesystem>

namespace Platform::Testing {

inline const std::filesystem::path StarterAssets = LF_FIXTURE_ASSETS_DIR;

}  // namespace Platform::Testing
