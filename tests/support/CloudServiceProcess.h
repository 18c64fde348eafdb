/*
 * Forks and execs the service, then reads everything about it from its log file. The child sends
 * both output streams to that log, and the constructor polls the log until the serving line
 * appears and yields the URL. Later log queries read the same file again, so they see whatever has
 * been written by then. The process id and last exit status are kept so that stopping twice is
 * harmless.
 */
#pragma once
// The lanternfall-cloud program started for a test or a load run: on a free loopback port,
// with its credentials in its environment, its output in a log file; stopped with SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Testing {

class CloudServiceProcess {
public:
    // `program` is the lanternfall-cloud binary; `environment` is added to this process's.
    CloudServiceProcess(const std::filesystem::path& program, const std::filesystem::path& log,
                        const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment)
        : _log(log) {
        // Port 0 lets the system pick a free port, so the address is known only from the log.
        std::vector<std::string> argv = {program.string(), "--port", "0"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("fork failed");
        if (_pid == 0) {
            // Set after the fork, so the caller's own environment stays as it was.
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            // The pointers lead into the strings of argv, which stay alive until execv replaces
            // the process; execv needs the closing null.
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        WaitForStart();
    }
    ~CloudServiceProcess() { Stop(); }
    CloudServiceProcess(const CloudServiceProcess&) = delete;
    CloudServiceProcess& operator=(const CloudServiceProcess&) = delete;

    const std::string& Url() const { return _url; }

    // SIGTERM, then waits; returns the exit status (-1 when it did not exit normally).
    int Stop() {
        // Covers the destructor after an explicit Stop, and keeps 0 from reaching kill, where it
        // would signal the caller's whole process group.
        if (_pid <= 0) return _status;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = 0;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _status;
    }

    // A log that does not exist yet reads as empty, which the start-up polling relies on.
    std::string Log() const {
        std::ifstream in(_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The request lines of the log (each has " result=").
    std::vector<std::string> RequestLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Log());
        for (std::string line; std::getline(in, line);) {
            if (line.find(" result=") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

private:
    void WaitForStart() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const std::string marker = "lanternfall-cloud: serving ";
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string log = Log();
            if (const auto at = log.find(marker); at != std::string::npos) {
                // The URL runs from the marker to the next space: "serving X more" gives X. With
                // no space after it, the rest of the log is taken.
                const auto end = log.find(' ', at + marker.size());
                _url = log.substr(at + marker.size(), end - at - marker.size());
                return;
            }
            int status = 0;
            // WNOHANG returns 0 while the child still runs, so only an early exit throws here,
            // with the log as the explanation.
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = 0;
                throw std::runtime_error("lanternfall-cloud did not start:\n" + log);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("lanternfall-cloud did not start in time:\n" + Log());
    }

    std::filesystem::path _log;
    pid_t _pid = 0;
    int _status = -1;
    std::string _url;
};

}  // namespace Platform::Testing
