#pragma once
// The read-only asset directory: where the game finds its table files, pictures, sounds,
// animation clips and fonts, and the asynchronous whole-file read the loaders poll.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/Bytes.h"

namespace Platform {

// One whole-file read running on a worker thread. The main thread polls IsDone() between
// frames and then takes the bytes; nothing else is shared, so no lock is needed.
class FileRead {
public:
    // With `atOnce` the file is read before the constructor returns (see
    // AssetDirectory::SetReadsCompleteAtOnce).
    FileRead(std::filesystem::path path, bool atOnce);
    ~FileRead();
    FileRead(const FileRead&) = delete;
    FileRead& operator=(const FileRead&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Valid once IsDone(): whether the file could be read, and what was received
    // (empty when the read failed).
    bool Succeeded() const;
    const Platform::Bytes& Bytes() const;
    // Waits for the read to end; for tools and tests that have no frame loop.
    void Wait();

private:
    std::filesystem::path _path;
    Platform::Bytes _bytes;
    bool _succeeded = false;
    std::atomic<bool> _done{false};
    std::thread _worker;
};

// Reads a whole file synchronously; nullopt when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path);

class AssetDirectory {
public:
    // The directory the running program reads its assets from (set once at start-up from
    // --assets or the build's default).
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // Root() with a trailing "/", as the table loader builds its paths.
    static std::string RootWithSlash();

    // Starts reading a file by its full path.
    static std::shared_ptr<FileRead> ReadAsync(const std::filesystem::path& fullPath);
    // Headless runs on the manual clock step frames far faster than a worker thread reads,
    // so how many polls a read takes would vary from run to run. Reads that complete at once
    // make such runs the same every time; a windowed game keeps them asynchronous.
    static void SetReadsCompleteAtOnce(bool atOnce);
    static bool ReadsCompleteAtOnce();

    // Resolves a resource name such as "Images/Thumbnails/Anna" below the root. Names reach
    // here from tables, scripts and downloaded saves, so anything that could leave the
    // directory is refused: an absolute path, a ".." part, a NUL, a backslash.
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    static bool IsSafeName(std::string_view name);
};

}  // namespace Platform
