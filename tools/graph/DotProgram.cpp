/*
 * Runs dot as a child process with one pipe on its standard input and another on its standard
 * output. The parent feeds in the DOT text and collects the drawing in a single poll loop, then
 * waits for the child and judges the run by its exit status. The order of closing matters: a
 * reader sees the end of a pipe only when no process holds its write end open any more. A drawing
 * is returned only when both the exchange and the child succeeded.
 */
#include "graph/DotProgram.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <vector>

extern char** environ;

namespace StoryGraph {
namespace {

// The two ends of a pipe, closed when they go.
struct Pipe {
    int fds[2] = {-1, -1};
    bool Open() { return ::pipe(fds) == 0; }
    // Setting the slot to -1 turns a second Close, or the destructor after it, into a no-op;
    // otherwise it could close a descriptor number that has since been given out again.
    void Close(int end) {
        if (fds[end] >= 0) ::close(fds[end]);
        fds[end] = -1;
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
};

// Writes the input and reads the output at once, so that neither side waits on a full pipe.
bool Exchange(Pipe& to, int out, const std::string& input, std::string& output) {
    const int in = to.fds[1];
    std::size_t written = 0;
    std::array<char, 65536> buffer{};
    bool inputOpen = true;
    if (input.empty()) {
        to.Close(1);
        inputOpen = false;
    }
    while (true) {
        std::vector<pollfd> fds;
        // The output is at index 0 whatever happens; index 1 exists only while the input is open,
        // so inputOpen must be tested before fds[1] is touched.
        fds.push_back({out, POLLIN, 0});
        if (inputOpen) fds.push_back({in, POLLOUT, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in, input.data() + written, input.size() - written);
            if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
            if (n > 0) written += static_cast<std::size_t>(n);
            if (written == input.size()) {
                to.Close(1);  // dot draws once its input ends
                inputOpen = false;
            }
        }
        // At the end of the output poll may report POLLHUP without POLLIN. The read must still
        // happen to see its 0 bytes, or the loop would spin.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(out, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            // The end of the output is a success only if the input had been handed over in full.
            if (n <= 0) return !inputOpen;
            output.append(buffer.data(), static_cast<std::size_t>(n));
        }
    }
}

}  // namespace

std::optional<std::string> RunDot(const std::string& dot, const std::string& format,
                                  std::string& error) {
    Pipe input, output;
    if (!input.Open() || !output.Open()) {
        error = std::string("cannot make a pipe for dot: ") + ::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.fds[1], STDOUT_FILENO);
    // If dot kept the write end of its own input open, it would never see that input end.
    posix_spawn_file_actions_addclose(&actions, input.fds[1]);
    posix_spawn_file_actions_addclose(&actions, output.fds[0]);
    std::string program = "dot", option = "-T" + format;
    std::array<char*, 3> argv = {program.data(), option.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the checks below use its result and not
    // errno.
    const int spawned = ::posix_spawnp(&pid, "dot", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = spawned == ENOENT ? "Graphviz's dot is not installed (the Debian package graphviz; "
                                    "scripts/install-deps installs it)"
                                  : std::string("cannot start dot: ") + ::strerror(spawned);
        return std::nullopt;
    }
    input.Close(0);
    // With this copy still open, reading the drawing would never reach its end.
    output.Close(1);
    // A dot that stops reading must not end this program with SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    std::string drawing;
    const bool exchanged = Exchange(input, output.fds[0], dot, drawing);
    // After a failed exchange this end may still be open, and dot could wait on it while waitpid
    // waits on dot.
    input.Close(1);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!exchanged || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "dot -T" + format + " failed";
        if (WIFEXITED(status)) error += " with status " + std::to_string(WEXITSTATUS(status));
        return std::nullopt;
    }
    return drawing;
}

}  // namespace StoryGraph
