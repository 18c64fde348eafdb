/*
 * Collects file changes from inotify, which watches single folders rather than trees, so each
 * folder found gets a watch of its own. The kernel names an event by watch descriptor and a name
 * relative to that folder; _folders turns the descriptor back into a path. Poll() drains the queue
 * into a set, so several events for one path are reported once. When the constructor fails, _fd is
 * -1 and Poll() returns an empty set.
 */
#include "platform/core/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace Platform {
namespace {

// A file finished (an editor's write, or its save by a rename over the old one), moved away,
// removed, or a folder made.
constexpr std::uint32_t Events =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_DELETE_SELF;

}  // namespace

FolderWatch::FolderWatch(const std::filesystem::path& root) {
    // Non-blocking, so the read in Poll() returns at once when the queue is empty instead of
    // stalling the frame.
    _fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_fd < 0) {
        _problem = std::string("cannot watch files: ") + std::strerror(errno);
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        _problem = root.string() + " is not a folder";
        ::close(_fd);
        _fd = -1;
        return;
    }
    WatchTree(root);
}

FolderWatch::~FolderWatch() {
    if (_fd >= 0) ::close(_fd);
}

void FolderWatch::Watch(const std::filesystem::path& folder) {
    const int wd = ::inotify_add_watch(_fd, folder.c_str(), Events);
    if (wd < 0) {
        // Only this folder is lost: _fd stays open, the other watches go on, and _problem holds
        // the latest failure.
        _problem = "cannot watch " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    _folders[wd] = folder;
}

void FolderWatch::WatchTree(const std::filesystem::path& folder) {
    Watch(folder);
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error)) Watch(it->path());
    }
}

std::set<std::filesystem::path> FolderWatch::Poll() {
    std::set<std::filesystem::path> changed;
    if (_fd < 0) return changed;
    alignas(inotify_event) std::array<char, 16 * 1024> buffer;
    while (true) {
        const ssize_t length = ::read(_fd, buffer.data(), buffer.size());
        if (length <= 0) break;  // EAGAIN: nothing more now
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Records vary in length, a fixed header plus len bytes of padded name. Stepping on
            // before the checks lets each continue below move to the next record.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = _folders.find(event->wd);
            if (folder == _folders.end()) continue;
            // The kernel sends IN_IGNORED once a watch is gone. Whichever of the two events comes
            // first drops the entry, and the other then finds no folder above.
            if (event->mask & (IN_DELETE_SELF | IN_IGNORED)) {
                _folders.erase(folder);
                continue;
            }
            // Without a name the event concerns the watched folder itself, not something in it.
            if (event->len == 0) continue;
            const std::filesystem::path path = folder->second / event->name;
            if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR)) {
                // Files may have been written into it before its watch began.
                WatchTree(path);
                // Watching comes before listing, so a file written in between is caught by at
                // least one of them; the set merges it if both see it.
                std::error_code error;
                for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
                    changed.insert(entry.path());
                continue;
            }
            // A file made empty is not yet written; its close after the write is reported.
            if ((event->mask & IN_CREATE) && !(event->mask & IN_ISDIR)) continue;
            changed.insert(path);
        }
    }
    return changed;
}

}  // namespace Platform
