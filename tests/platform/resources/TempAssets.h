#pragma once
// A throw-away asset directory for one test: files are written into it, it becomes the asset
// root, and the resource cache starts and ends empty.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"
#include "support/TempDirectory.h"

namespace Platform::Testing {

class TempAssets {
public:
    explicit TempAssets(std::string_view tag)
        : _base("res-" + std::string(tag)), _root(_base.Path() / "assets") {
        std::filesystem::create_directories(_root);
        Platform::AssetDirectory::SetRoot(_root);
        Platform::Resources::Clear();
    }
    ~TempAssets() { Platform::Resources::Clear(); }

    // The asset root, and the folder that holds it (outside the assets).
    const std::filesystem::path& Root() const { return _root; }
    const std::filesystem::path& Outside() const { return _base.Path(); }

    void Write(const std::filesystem::path& relative, std::string_view bytes) const {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // A PNG of one colour; the size tells pictures apart.
    static void WritePng(const std::filesystem::path& path, int width, int height) {
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }
    void Png(const std::filesystem::path& relative, int width, int height) const {
        WritePng(_root / relative, width, height);
    }

    // A mono 16-bit WAV of a quiet tone.
    void Wav(const std::filesystem::path& relative, double seconds) const {
        const int rate = 22050;
        const auto samples = static_cast<std::uint32_t>(seconds * rate);
        std::string bytes;
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        bytes += "RIFF";
        put(36 + samples * 2, 4);
        bytes += "WAVEfmt ";
        put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
        bytes += "data";
        put(samples * 2, 4);
        for (std::uint32_t i = 0; i < samples; ++i)
            put(static_cast<std::uint16_t>((i % 50) * 100), 2);
        Write(relative, bytes);
    }

private:
    Platform::Testing::TempDirectory _base;
    std::filesystem::path _root;
};

}  // namespace Platform::Testing
