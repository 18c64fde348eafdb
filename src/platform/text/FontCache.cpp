/*
 * Opens fonts over memory-mapped files and keeps both for reuse. Get looks for an open font, and
 * on a miss takes the mapping from File and opens a stream on it, from which the font goes on
 * reading while it is open. A mapping must therefore outlive its fonts. The cache owns the fonts
 * it hands out, so their pointers are dead after Clear or destruction.
 */
#include "platform/text/FontCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/core/Log.h"

namespace Platform {

FontCache::FontCache() {
    // SDL_ttf counts its initialisations, so each cache holds one and gives it back.
    if (TTF_Init() != 0) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still initialised.
    Clear();
    TTF_Quit();
}

// A read-only mapping of a whole font file; pages are read as glyphs need them.
class FontCache::MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        // Directories can be opened read-only too, mmap refuses a length of zero, and the stream
        // in Open takes its size as an int.
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            status.st_size <= INT_MAX) {
            void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                              MAP_PRIVATE, descriptor, 0);
            if (data != MAP_FAILED) {
                _data = data;
                _size = static_cast<std::size_t>(status.st_size);
            }
        }
        // The mapping stays valid without the descriptor.
        close(descriptor);
    }
    ~MappedFile() {
        if (_data) munmap(_data, _size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    SDL_RWops* Open() const {
        // Each stream has its own read position over the shared bytes.
        return _data ? SDL_RWFromConstMem(_data, static_cast<int>(_size)) : nullptr;
    }

private:
    void* _data = nullptr;
    std::size_t _size = 0;
};

const FontCache::MappedFile* FontCache::File(const std::string& path) {
    auto found = _files.find(path);
    // A file that could not be mapped is kept as well, with null data, so it is not tried again
    // before Clear.
    if (found == _files.end())
        found = _files.emplace(path, std::make_unique<MappedFile>(path)).first;
    return found->second.get();
}

TTF_Font* FontCache::Get(const std::filesystem::path& file, int face, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    Key key{file.string(), face, pixelSize};
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    // The argument 1 hands the stream to SDL_ttf, which closes it along with the font.
    if (SDL_RWops* stream = File(std::get<0>(key))->Open())
        font = TTF_OpenFontIndexRW(stream, 1, pixelSize, face);
    if (!font)
        Log::Warning("Cannot open font " + file.string() + " face " + std::to_string(face) + ": " +
                     TTF_GetError());
    // A failure is stored as null, so later calls return at the lookup above.
    _fonts.emplace(key, font);
    return font;
}

void FontCache::Clear() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    _fonts.clear();
    _files.clear();
}

}  // namespace Platform
