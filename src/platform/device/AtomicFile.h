#pragma once
// Whole-file replacement that survives a crash or power loss at any moment: the bytes go to a
// temporary file beside the target, are flushed to the disk, renamed over the target, and the
// directory is flushed so that the rename itself is kept. A reader sees the old file or the new
// one, never a mixture.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Bytes.h"

namespace Platform {

class AtomicFile {
public:
    // Throws FileError; on failure the target is unchanged and no temporary file is left.
    static void Replace(const std::filesystem::path& target, ByteView bytes);

    // Reads a whole file: nullopt when it does not exist, FileError for any other failure,
    // also when it holds more than `maxSize` bytes.
    static std::optional<Bytes> Read(const std::filesystem::path& path,
                                     std::size_t maxSize = SIZE_MAX);

    // Removes temporary files that a process killed in the middle of Replace left in `directory`
    // (only those of processes that no longer run).
    static void RemoveAbandonedTemporaries(const std::filesystem::path& directory);

    // Creates a directory (and its parents) readable only by the player, flushing the parent
    // so that the new entry survives a crash. FileError when it cannot, also when a file
    // stands in its place.
    static void EnsureDirectory(const std::filesystem::path& directory);

    static bool IsTemporaryName(const std::string& fileName);

    // Renames a file that cannot be used to "<name>.unreadable-<date>-<time>" (with "-2", "-3"
    // ... when taken) in the same directory, so that its bytes are kept while the program
    // goes on without them, and flushes the directory. Returns the new file name. FileError
    // when the rename is refused (the file is then untouched) or the flush fails (the file is
    // then moved, perhaps not durably).
    static std::string MoveAside(const std::filesystem::path& file);

    // Flushes a directory's entries (a file renamed, created or deleted in it) to the disk.
    // FileError when that fails: the change may then not survive a power loss, so whatever
    // made it has not been saved.
    static void SyncDirectory(const std::filesystem::path& directory);
};

}  // namespace Platform
