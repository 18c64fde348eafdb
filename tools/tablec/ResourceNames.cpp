/*
 * Collects the paths of media files from one or more content folders and answers whether a
 * resource name stands for one of them. Read adds the files on disk and then the lines of the
 * starter list to one set, so a path found twice counts once and its folder of origin is
 * forgotten. Has and Suggested share the extension lists, whose first entry is the one suggested.
 */
#include "tablec/ResourceNames.h"

#include <array>
#include <span>

#include "tablec/Text.h"

namespace TableCompiler {
namespace {

namespace fs = std::filesystem;

// The extensions the game's resource loader tries, by kind.
constexpr std::array<std::string_view, 3> PictureExtensions{".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> SoundExtensions{".ogg", ".wav"};
constexpr std::array<std::string_view, 1> ClipExtensions{".json"};

std::span<const std::string_view> ExtensionsOf(ResourceNames::Kind kind) {
    switch (kind) {
        case ResourceNames::Kind::Picture:
            return PictureExtensions;
        case ResourceNames::Kind::Sound:
            return SoundExtensions;
        case ResourceNames::Kind::Clip:
            return ClipExtensions;
    }
    return {};
}

void AddFolder(ResourceNames& names, const fs::path& contentDir, const std::string& folder,
               Diagnostics& diagnostics) {
    std::error_code ec;
    const fs::path root = contentDir / folder;
    if (!fs::is_directory(root, ec)) return;
    // A failure to open or advance the iterator ends the loop and is reported below it; the names
    // found until then stay.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Stored paths are relative to the content folder and use forward slashes on every
            // platform, because Has compares them with names such as 'Images/Ends/x'.
            names.Add(fs::relative(it->path(), contentDir, ec).generic_string());
        }
    }
    if (ec) diagnostics.Error(root.string(), 0, "cannot list the folder: " + ec.message());
}

void AddStarterList(ResourceNames& names, const fs::path& contentDir, Diagnostics& diagnostics) {
    const fs::path path = contentDir / StarterAssetsFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const auto text = ReadTextFile(path.string());
    if (!text) {
        diagnostics.Error(path.string(), 0, "cannot read the list of starter assets");
        return;
    }
    ForEachLine(*text, [&](int, std::string_view line) {
        line = Trim(line);
        if (!line.empty() && line.front() != '#') names.Add(std::string(line));
    });
}

}  // namespace

ResourceNames ResourceNames::Read(const std::vector<fs::path>& contentDirs,
                                  Diagnostics& diagnostics) {
    ResourceNames names;
    for (const fs::path& contentDir : contentDirs) {
        for (const char* folder : {"Images", "Sounds", "Animations"})
            AddFolder(names, contentDir, folder, diagnostics);
        AddStarterList(names, contentDir, diagnostics);
    }
    return names;
}

bool ResourceNames::Has(Kind kind, std::string_view name) const {
    // Picture 'Images/Ends/x' is tried with .png, .jpg and .jpeg, and 'Images/Ends/x.png' also
    // matches as it stands. An extension of another kind does not count: picture 'x.ogg' is looked
    // up as 'x.ogg.png'. Letter case matters.
    for (std::string_view extension : ExtensionsOf(kind)) {
        if (name.ends_with(extension) && _files.contains(name)) return true;
        if (_files.contains(std::string(name) + std::string(extension))) return true;
    }
    return false;
}

std::string ResourceNames::Suggested(Kind kind, std::string_view name) {
    return "content/" + std::string(name) + std::string(ExtensionsOf(kind).front());
}

}  // namespace TableCompiler
