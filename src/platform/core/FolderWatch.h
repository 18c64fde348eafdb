#pragma once
// Watches a folder and every folder below it for files written, moved in or out, or removed
// (inotify, non-blocking): the owner polls it once a frame and learns which files changed
// since the last poll, without a thread and without waiting. A folder made later is watched
// from then on.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace Platform {

class FolderWatch {
public:
    // Starts watching `root`; Problem() tells why when it cannot.
    explicit FolderWatch(const std::filesystem::path& root);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool IsWatching() const { return _fd >= 0; }
    const std::string& Problem() const { return _problem; }

    // The files that changed since the last call (paths under the root), empty when none did.
    std::set<std::filesystem::path> Poll();

private:
    void WatchTree(const std::filesystem::path& folder);
    void Watch(const std::filesystem::path& folder);

    int _fd = -1;
    std::map<int, std::filesystem::path> _folders;  // by watch descriptor
    std::string _problem;
};

}  // namespace Platform
