#pragma once
// A throwaway PostgreSQL server for one test program: initdb into a scratch directory, then a
// postmaster that listens only on a Unix socket in that directory (no TCP port, so parallel
// runs never collide), stopped and removed with the object. PostgreSQL refuses to run as
// root, so as root the server runs as the postgres user.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace Platform::Testing {

class PostgresServer {
public:
    // The directory of the newest installed server's initdb and pg_ctl, if there is one.
    static std::optional<std::filesystem::path> BinDirectory() {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            const auto bin = entry.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") &&
                std::filesystem::exists(bin / "pg_ctl")) {
                found.push_back(bin);
            }
        }
        if (found.empty()) return std::nullopt;
        std::sort(found.begin(), found.end());
        return found.back();
    }

    // `durable` false turns fsync off, which tests do not need and which costs seconds.
    explicit PostgresServer(bool durable = false) : _dir("pg") {
        const auto bin = BinDirectory();
        if (!bin) throw std::runtime_error("no PostgreSQL server is installed");
        _bin = *bin;
        std::string as;
        if (::geteuid() == 0) {
            const passwd* user = ::getpwnam("postgres");
            if (user == nullptr) throw std::runtime_error("running as root but no postgres user");
            if (::chown(_dir.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
                throw std::runtime_error("cannot hand the scratch directory to postgres");
            }
            as = "runuser -u postgres -- ";
        }
        // Whoever runs the tests must reach the socket inside.
        ::chmod(_dir.Path().c_str(), 0755);
        const std::string data = (_dir.Path() / "data").string();
        Run(as + Quote(_bin / "initdb") + " -D " + Quote(data) +
            " -A trust -U lf -E UTF8 --no-sync --no-instructions");
        const std::string options = "-k " + _dir.Path().string() +
                                    " -c listen_addresses='' -p 5432" + (durable ? "" : " -F");
        _stop = as + Quote(_bin / "pg_ctl") + " -D " + Quote(data) + " -m fast -w stop";
        _restart = as + Quote(_bin / "pg_ctl") + " -D " + Quote(data) + " -m fast -w -t 60 -o \"" +
                   options + "\" -l " + Quote(_dir.Path() / "server.log") + " restart";
        Run(as + Quote(_bin / "pg_ctl") + " -D " + Quote(data) + " -o \"" + options + "\" -l " +
            Quote(_dir.Path() / "server.log") + " -w -t 60 start");
        _running = true;
    }
    ~PostgresServer() {
        if (_running) RunCommand(_stop);
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Stops and starts the server again: every connection to it is cut.
    void Restart() { Run(_restart); }

    std::string ConnectionString() const {
        return "host=" + _dir.Path().string() + " port=5432 user=lf dbname=postgres";
    }

private:
    static std::string Quote(const std::filesystem::path& path) {
        return "'" + path.string() + "'";
    }
    static void Run(const std::string& command) {
        const CommandRun run = RunCommand(command);
        if (run.status != 0) throw std::runtime_error(command + " failed:\n" + run.output);
    }

    TempDirectory _dir;
    std::filesystem::path _bin;
    std::string _stop;
    std::string _restart;
    bool _running = false;
};

}  // namespace Platform::Testing
