#pragma once
// Makes chosen system calls fail, for tests of how saves behave when the disk refuses: a read
// that gives an I/O error, a flush that fails, a rename the directory refuses. The calls fail
// for real (a seccomp filter answers them with the error), which works as root too, where
// permissions refuse nothing. The filter cannot be lifted again, so the test's body runs in a
// child process and reports back what it found.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Testing {

struct FailingCall {
    long number;                    // the system call, e.g. SYS_fsync
    int error;                      // what it fails with, e.g. EIO
    std::optional<int> descriptor;  // only when its first argument is this descriptor
};

// The descriptor the next open() of this process will get.
inline int NextDescriptor() {
    const int fd = ::dup(0);
    ::close(fd);
    return fd;
}

// Runs `body` in a child process in which `calls` fail, and returns what it reported: empty
// when every check in it held, else what did not (or how the child ended).
inline std::string InChildWhere(const std::vector<FailingCall>& calls,
                                const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(channel[0]);
        std::vector<sock_filter> program;
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        for (const FailingCall& call : calls) {
            const auto answer =
                static_cast<__u32>(SECCOMP_RET_ERRNO | (call.error & SECCOMP_RET_DATA));
            if (call.descriptor) {
                // nr matches: look at the first argument, answer, and reload nr for the next rule.
                program.push_back(
                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call.number), 0, 4));
                program.push_back(
                    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
                program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
                                           static_cast<__u32>(*call.descriptor), 0, 1));
                program.push_back(BPF_STMT(BPF_RET | BPF_K, answer));
                program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
            } else {
                program.push_back(
                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call.number), 0, 1));
                program.push_back(BPF_STMT(BPF_RET | BPF_K, answer));
            }
        }
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
        std::string report;
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
            report = "the filter could not be installed";
        } else {
            try {
                report = body();
            } catch (const std::exception& error) {
                report = std::string("escaped: ") + error.what();
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status))
        report += " (the child died of signal " + std::to_string(WTERMSIG(status)) + ")";
    return report;
}

// The calls with which a directory refuses renames.
inline std::vector<FailingCall> RenamesRefused(int error) {
    return {{SYS_rename, error, std::nullopt},
            {SYS_renameat, error, std::nullopt},
            {SYS_renameat2, error, std::nullopt}};
}

}  // namespace Platform::Testing
