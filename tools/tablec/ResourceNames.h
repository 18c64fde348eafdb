#pragma once
// The pictures, sounds and animation clips the game will find in its assets: the files under
// content/Images, content/Sounds and content/Animations, and the starter ones the build
// paints, which content/starter-assets.txt lists (lanternfall-assetgen --list writes it).
// Names are resource names as the game loads them: "Images/Thumbnails/mira", no extension.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Diagnostics.h"

namespace TableCompiler {

inline const std::string StarterAssetsFile = "starter-assets.txt";

class ResourceNames {
public:
    enum class Kind { Picture, Sound, Clip };

    // Reads the media folders and the starter list of each content folder (a content folder
    // without one has no starter assets).
    static ResourceNames Read(const std::vector<std::filesystem::path>& contentDirs,
                              Diagnostics& diagnostics);

    // A file of the assets by its path below the asset folder, "Sounds/foghorn.wav".
    void Add(std::string path) { _files.insert(std::move(path)); }

    // Whether the resource `name` of this kind will be found, with or without its extension.
    bool Has(Kind kind, std::string_view name) const;

    // The file a writer would add for a missing resource, e.g. "content/Images/Ends/x.png".
    static std::string Suggested(Kind kind, std::string_view name);

private:
    std::set<std::string, std::less<>> _files;
};

}  // namespace TableCompiler
