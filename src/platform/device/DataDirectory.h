#pragma once
// The player's private, persistent data directory: saves, preferences, the device identifier
// and the configuration file live here, never in the assets.
#include <filesystem>

namespace Platform {

class DataDirectory {
public:
    // The directory in use: the one set from --data-dir, else $XDG_DATA_HOME/<name>, else
    // ~/.local/share/<name>, with the program's name (AppIdentity). Not created by this call.
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path directory);

    // Path() after making sure it exists (mode 0700 for what is created).
    static const std::filesystem::path& Ensure();

    // Takes an advisory lock (flock) on Path() for the life of the process, so that a second
    // copy of the program on the same saves can tell that it would undo the first one's
    // writes. True when taken (or held already), false when another process holds it.
    // FileError when the directory cannot be opened. On a file system without locks it
    // counts as taken, with a warning.
    static bool Lock();
    // Lets the lock go (tests play a running copy with it).
    static void Unlock();

    // The default location for the given environment values (either may be null).
    static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);
};

}  // namespace Platform
