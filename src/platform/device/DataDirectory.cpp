/*
 * Settles where the program keeps its data, creates that directory and holds a lock on it. The
 * path is worked out at the first request unless one was set, and then kept until it is set again,
 * so the program's identity has to be in place before that request. Locking opens the directory
 * without creating it, so it has to exist by then.
 */
#include "platform/device/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileError.h"

namespace Platform {
namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

// The descriptor that holds the lock, and the directory it locks.
struct HeldLock {
    int fd = -1;
    std::filesystem::path directory;
};

HeldLock& Held() {
    static HeldLock held;
    return held;
}

// Null when the user has no entry; the default then falls back to a relative directory.
const char* HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

}  // namespace

// For the name "game", "/data" gives "/data/game". A relative or missing first value with the home
// "/home/u" gives "/home/u/.local/share/game", and with no home either the result is "game-data"
// in the working directory.
std::filesystem::path DataDirectory::DefaultFor(const char* xdgDataHome, const char* home) {
    const std::string& name = AppIdentity::Get().name;
    // Under the XDG base directory rules a relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / name;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    return std::filesystem::path(name + "-data");
}

// The reference is to the stored path, so a later Set changes what its holder sees.
const std::filesystem::path& DataDirectory::Path() {
    auto& chosen = Chosen();
    if (!chosen) {
        const char* home = std::getenv("HOME");
        chosen = DefaultFor(std::getenv("XDG_DATA_HOME"),
                            home != nullptr && home[0] != '\0' ? home : HomeFromPasswordFile());
    }
    return *chosen;
}

void DataDirectory::Set(std::filesystem::path directory) {
    Chosen() = std::move(directory);
}

const std::filesystem::path& DataDirectory::Ensure() {
    const auto& path = Path();
    AtomicFile::EnsureDirectory(path);
    return path;
}

bool DataDirectory::Lock() {
    HeldLock& held = Held();
    // The path is compared too, so after a change of directory the old lock is dropped and the new
    // directory locked.
    if (held.fd >= 0 && held.directory == Path()) return true;
    Unlock();
    // Not inherited by programs the game starts (a link handler), which may outlive it.
    const int fd = ::open(Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw FileError("cannot open the data directory " + Path().string() + ": " +
                        std::strerror(errno));
    }
    // LOCK_NB makes the call return at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because the calls that follow may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            ::close(fd);
            return false;
        }
        Log::Warning("cannot lock the data directory " + Path().string() + ": " +
                     std::strerror(error) + "; a second copy of the game would not be noticed");
    }
    // The descriptor has to stay open, since closing it gives up the lock. The system closes it
    // when the process ends, even by a crash, so no stale lock remains.
    held = {fd, Path()};
    return true;
}

void DataDirectory::Unlock() {
    HeldLock& held = Held();
    if (held.fd >= 0) ::close(held.fd);
    // Puts the descriptor back to -1, so a second call closes nothing.
    held = {};
}

}  // namespace Platform
