/*
 * Checks replacing a file as a whole by way of a temporary beside it, clearing temporaries left by
 * dead processes, creating private directories, and choosing and locking the data directory. The
 * AtomicFile tests each work in a fresh ScratchDirectory, where the number of entries shows
 * whether a temporary stayed behind. Two tests fork, because a process id decides whose
 * temporaries may go and because the lock has to be held by somebody else.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/device/FileError.h"
#include "support/GameIdentity.h"
#include "support/ScratchDirectory.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// directory_iterator leaves out only "." and "..", so temporaries whose names start with a dot are
// counted too.
std::size_t EntryCount(const fs::path& directory) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++n;
    return n;
}

}  // namespace

TEST(AtomicFile, ReplacesWholeContentsAndLeavesNoTemporary) {
    Platform::Testing::ScratchDirectory dir;
    const fs::path file = dir / "Setting.bytes";
    // A missing file is no error but gives no value, unlike the empty file further down, which
    // gives a value of zero bytes.
    EXPECT_FALSE(AtomicFile::Read(file).has_value());
    AtomicFile::Replace(file, View("a long first version"));
    // The second text is shorter, so any remains of the first would show up behind it.
    AtomicFile::Replace(file, View("short"));
    EXPECT_EQ(ToText(*AtomicFile::Read(file)), "short");
    AtomicFile::Replace(file, {});
    EXPECT_TRUE(AtomicFile::Read(file)->empty());
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask removes the file type bits; what is left must allow reading and writing to the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, FailureKeepsTheOldFileAndReportsTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    Platform::Testing::ScratchDirectory dir;
    const fs::path file = dir / "PlayerData.bytes";
    AtomicFile::Replace(file, View("old"));
    // Without write permission on the directory no file can be created or renamed in it, so
    // Replace must fail even though the old file itself is writable.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(AtomicFile::Replace(file, View("new")), FileError);
    // Write permission has to come back before the test ends, or the scratch directory could not
    // delete its contents.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ToText(*AtomicFile::Read(file)), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

// The same promise where permissions cannot make the write fail (as root): the rename over a
// non-empty directory fails after the temporary was written and flushed.
TEST(AtomicFile, AFailedRenameLeavesTheTargetAndNoTemporary) {
    Platform::Testing::ScratchDirectory dir;
    const fs::path target = dir / "PlayerData.bytes";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "old";
    EXPECT_THROW(AtomicFile::Replace(target, View("new")), FileError);
    EXPECT_EQ(ToText(*AtomicFile::Read(target / "inside")), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFile, ReadRefusesADirectoryAndWriteIntoAMissingDirectoryFails) {
    Platform::Testing::ScratchDirectory dir;
    fs::create_directory(dir / "Setting.bytes");
    EXPECT_THROW(AtomicFile::Read(dir / "Setting.bytes"), FileError);
    EXPECT_THROW(AtomicFile::Replace(dir / "missing" / "x.bytes", View("x")), FileError);
}

TEST(AtomicFile, RemovesOnlyTemporariesOfProcessesThatAreGone) {
    Platform::Testing::ScratchDirectory dir;
    const pid_t gone = fork();
    // _exit skips destructors and exit handlers, so the child does not delete the scratch
    // directory that the parent still uses.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an exited child stays in the process table and its id still counts
    // as existing.
    waitpid(gone, nullptr, 0);
    // The number after "tmp-" is the id of the process that wrote the file. One name carries the
    // finished child's id, the other that of this running process, and only the first may be
    // removed.
    const std::string abandoned = ".Setting.bytes.tmp-" + std::to_string(gone) + "-0";
    const std::string live = ".Setting.bytes.tmp-" + std::to_string(getpid()) + "-7";
    for (const std::string& name : {abandoned, live, std::string("Setting.bytes")}) {
        std::ofstream(dir / name) << "x";
    }
    AtomicFile::RemoveAbandonedTemporaries(dir.Path());
    EXPECT_FALSE(fs::exists(dir / abandoned));
    EXPECT_TRUE(fs::exists(dir / live));
    EXPECT_TRUE(fs::exists(dir / "Setting.bytes"));
}

TEST(AtomicFile, EnsureDirectoryCreatesParentsPrivately) {
    Platform::Testing::ScratchDirectory dir;
    // The trailing slash gives the path an empty last component, which must not keep "c" from
    // being created.
    const fs::path nested = dir / "a/b/c/";
    AtomicFile::EnsureDirectory(nested);
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "a/b/c").c_str(), &info), 0);
    // Only the owner may list, enter or change the directory.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    AtomicFile::EnsureDirectory(nested);  // already there: nothing to do
}

TEST(DataDirectory, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(DataDirectory::DefaultFor("/x/data", "/home/p"), fs::path("/x/data/lanternfall"));
    EXPECT_EQ(DataDirectory::DefaultFor(nullptr, "/home/p"),
              fs::path("/home/p/.local/share/lanternfall"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(DataDirectory::DefaultFor("rel/data", "/home/p"),
              fs::path("/home/p/.local/share/lanternfall"));
    // An empty variable counts as one that is not set.
    EXPECT_EQ(DataDirectory::DefaultFor("", "/home/p"),
              fs::path("/home/p/.local/share/lanternfall"));
    DataDirectory::Set("/chosen/dir");
    EXPECT_EQ(DataDirectory::Path(), fs::path("/chosen/dir"));
}

TEST(AtomicFile, ReadRefusesAFileLargerThanTheCallerTakes) {
    Platform::Testing::ScratchDirectory dir;
    AtomicFile::Replace(dir / "f", View("abcd"));
    // The limit is inclusive: four bytes pass with a limit of 4 and are refused with a limit of 3.
    EXPECT_EQ(ToText(*AtomicFile::Read(dir / "f", 4)), "abcd");
    EXPECT_THROW(AtomicFile::Read(dir / "f", 3), FileError);
}

TEST(DataDirectory, LockIsRefusedWhileAnotherProcessHoldsIt) {
    Platform::Testing::ScratchDirectory dir;  // also makes it the data directory
    // The child sends one byte through this pipe after it has tried the lock, so the parent cannot
    // call Lock too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The child opens the directory itself, because a flock belongs to the open file
        // description and one inherited through fork would be shared with the parent. It then
        // sleeps, holding the lock until it is killed.
        const int fd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
        const char taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &taken, 1);
        ::pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_FALSE(DataDirectory::Lock());
    ::kill(other, SIGKILL);
    // The kernel closes a dead process's descriptors, and with them drops the lock, before waitpid
    // reports it. Without this wait the next Lock could still be refused.
    waitpid(other, nullptr, 0);
    EXPECT_TRUE(DataDirectory::Lock());
    EXPECT_TRUE(DataDirectory::Lock());  // held already
    DataDirectory::Unlock();
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(AtomicFile, EnsureDirectoryRefusesAFileInTheDirectorysPlace) {
    Platform::Testing::ScratchDirectory dir;
    std::ofstream(dir / "taken") << "x";
    EXPECT_THROW(AtomicFile::EnsureDirectory(dir / "taken"), FileError);
    // A file in the way must be reported as well when it stands where a parent directory should
    // be.
    EXPECT_THROW(AtomicFile::EnsureDirectory(dir / "taken/below"), FileError);
}
