#include "platform/device/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/device/AtomicFile.h"

namespace Platform {
namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}

const char* HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

}  // namespace

std::filesystem::path DataDirectory::DefaultFor(const char* xdgDataHome, const char* home) {
    // Under the XDG base directory rules a relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / "lanternfall";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "lanternfall";
    }
    return std::filesystem::path("lanternfall-data");
}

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

}  // namespace Platform
