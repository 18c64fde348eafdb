/*
 * Replaces, reads and sets aside whole files with POSIX calls, and creates and flushes the
 * directories around them. A replacement depends on its order: write a temporary, flush it, close
 * it, rename it over the target, flush the directory. The temporary's name carries the writer's
 * process id, which the clean-up parses later to tell leftovers from files still being written.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "platform/device/FileError.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// ".<target>.tmp-<pid>-<n>": hidden, and carrying the writer's process id so that a later run
// can tell an abandoned temporary from one being written right now.
constexpr std::string_view TemporaryMarker = ".tmp-";

// Takes the error number by value, since building the message could change errno.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

// Closes its descriptor when the scope ends, also when an exception leaves it. Copying is barred
// because two copies would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Leaves -1 behind, so the destructor does not close a number that may by then belong to
    // another file.
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

void WriteAll(int fd, ByteView bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take fewer bytes than asked: if 4096 of 10000 are written, the next call
        // starts at offset 4096 with 5904 to go.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string TooLarge(const fs::path& path, std::size_t maxSize) {
    return path.string() + " holds more than " + std::to_string(maxSize) + " bytes";
}

// The temporary sits in the target's own directory because a rename cannot cross file systems. The
// atomic counter keeps apart the writes of one process, also from several threads: process 4242
// writing "save.json" first uses ".save.json.tmp-4242-0".
fs::path TemporaryPathFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name(1, '.');
    name.append(target.filename().string());
    name.append(TemporaryMarker);
    name.append(std::to_string(::getpid()));
    name.push_back('-');
    name.append(std::to_string(counter++));
    return target.parent_path() / name;
}

// A bare "save.json" has an empty parent, which cannot be opened, so "." stands for it.
fs::path DirectoryOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

void AtomicFile::Replace(const fs::path& target, ByteView bytes) {
    const fs::path temporary = TemporaryPathFor(target);
    // O_EXCL refuses a name that already exists instead of writing into it. The target takes over
    // the temporary's mode with the rename, so it ends up private to the user whatever mode it had
    // before.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0) Fail("cannot create", temporary, errno);
    try {
        WriteAll(fd.Get(), bytes, temporary);
        // Without this flush before the rename, a power loss could leave the target's name on
        // contents that never reached the disk.
        if (::fsync(fd.Get()) != 0) Fail("cannot flush", temporary, errno);
        // Released first, so that the destructor does not close it again even when this close
        // fails.
        if (::close(fd.Release()) != 0) Fail("cannot close", temporary, errno);
        if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("cannot replace", target, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(DirectoryOf(target));
}

std::optional<Bytes> AtomicFile::Read(const fs::path& path, std::size_t maxSize) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Only a missing file counts as absent. A file that exists but may not be opened throws,
        // so the caller does not take it for one that was never written.
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", path, errno);
    }
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the file inspected is the one read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) Fail("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode)) throw FileError("not a regular file: " + path.string());
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxSize) throw FileError(TooLarge(path, maxSize));
    Bytes bytes;
    // The size only reserves memory; the loop below reads until the end of the file.
    bytes.reserve(size);
    std::uint8_t buffer[65536];
    // The length held never exceeds `maxSize`, so the subtraction below cannot wrap. With a limit
    // of 100 and 90 bytes held, a chunk of 10 is accepted and one of 11 throws.
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path, errno);
        }
        if (n == 0) break;
        // A file that grows while it is read.
        if (static_cast<std::size_t>(n) > maxSize - bytes.size())
            throw FileError(TooLarge(path, maxSize));
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

std::string AtomicFile::MoveAside(const fs::path& file) {
    const fs::path directory = DirectoryOf(file);
    const std::string base = file.filename().string() + ".unreadable-" + Timestamp();
    std::string name = base;
    std::error_code error;
    // A rename would silently replace a file already there, so a free name is looked for first.
    // Links are not followed, so a dangling one also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(directory / name, error)); ++n) {
        name = base + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), (directory / name).c_str()) != 0) {
        Fail("cannot set aside", file, errno);
    }
    SyncDirectory(directory);
    return name;
}

void AtomicFile::SyncDirectory(const fs::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("cannot open directory", directory, errno);
    // EINVAL: a file system that has nothing to flush for directories.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL)
        Fail("cannot flush directory", directory, errno);
}

// Looks only for the leading dot and the marker; the process id is left to the clean-up.
bool AtomicFile::IsTemporaryName(const std::string& fileName) {
    return fileName.size() > 1 && fileName[0] == '.' &&
           fileName.find(TemporaryMarker) != std::string::npos;
}

void AtomicFile::RemoveAbandonedTemporaries(const fs::path& directory) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // Searches from the end because the target's own name may contain the marker. In
        // ".save.json.tmp-4242-0" the digits up to the next dash give 4242.
        const std::size_t at = name.rfind(TemporaryMarker) + TemporaryMarker.size();
        const std::size_t dash = name.find('-', at);
        if (dash == std::string::npos) continue;
        const pid_t writer = static_cast<pid_t>(std::atol(name.substr(at, dash - at).c_str()));
        // Text that is not a number parses as 0, and kill() takes zero and negative values to mean
        // groups of processes.
        if (writer <= 0) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH proves it
        // gone; EPERM means it runs under another user, so its file stays. This process's own
        // temporaries stay too, as another thread may be writing one.
        if (writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) {
            fs::remove(entry.path(), error);
        }
    }
}

// Works from the top down: with only "a" present, "a/b/c" first creates "a/b" and flushes "a",
// then creates "a/b/c" and flushes "a/b". A directory that already exists keeps its mode.
void AtomicFile::EnsureDirectory(const fs::path& given) {
    // "a/b/" names "a/b"; without this its parent would be itself.
    const fs::path directory =
        given.filename().empty() && given.has_parent_path() ? given.parent_path() : given;
    std::error_code error;
    if (fs::is_directory(directory, error)) return;
    const fs::path parent = directory.parent_path();
    if (!parent.empty() && parent != directory) EnsureDirectory(parent);
    if (::mkdir(directory.c_str(), 0700) != 0) {
        // Another process may have created it since the check above, which is fine as long as it
        // is a directory.
        if (errno != EEXIST) Fail("cannot create directory", directory, errno);
        // Something else by that name: nothing can be kept there.
        if (!fs::is_directory(directory, error)) {
            throw FileError(directory.string() + " is not a directory");
        }
    }
    if (!parent.empty()) SyncDirectory(parent);
}

}  // namespace Platform
