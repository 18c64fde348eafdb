#pragma once
// HTTP peers on loopback for tests: a cpp-httplib server on a port the system picks (so
// parallel test runs never collide), a listener that accepts connections and never answers,
// a port on which nothing listens, and a self-signed certificate made with openssl.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/CommandRun.h"

namespace Platform::Testing {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(
        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {}
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& Server() { return *_server; }

    // Binds to a free loopback port and serves on a thread until Stop.
    void Start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("the test server could not bind");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!_thread.joinable()) return;
        _server->stop();
        _thread.join();
    }
    int Port() const { return _port; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

// A bound, listening socket: the system completes each connection, nobody ever reads or
// answers, so a client waits until its own time-out.
class SilentListener {
public:
    SilentListener() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_fd, 16) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the silent listener could not bind");
        }
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(_fd); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

// A loopback port that was free a moment ago and on which nothing listens now.
inline int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

struct Certificate {
    std::filesystem::path certificate;  // PEM, also usable as the CA file that trusts it
    std::filesystem::path key;
};

// A self-signed certificate for `subjectAltName` (e.g. "IP:127.0.0.1"), written into `dir`.
inline Certificate MakeSelfSignedCertificate(const std::filesystem::path& dir,
                                             const std::string& name,
                                             const std::string& subjectAltName) {
    Certificate made{dir / (name + "-cert.pem"), dir / (name + "-key.pem")};
    const CommandRun run = RunCommand(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=lanternfall-test -addext subjectAltName=" +
        subjectAltName + " -keyout '" + made.key.string() + "' -out '" + made.certificate.string() +
        "'");
    if (run.status != 0) throw std::runtime_error("openssl failed: " + run.output);
    return made;
}

}  // namespace Platform::Testing
