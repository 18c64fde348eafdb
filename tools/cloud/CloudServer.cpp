#include "CloudServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "services/WireFormat.h"

namespace LanternfallCloud {
namespace {

using Tessaly::API::UserGameData::WireFormat;
using Clock = std::chrono::steady_clock;

// Which result the handler answered with, for the request's log line.
constexpr const char* ResultHeader = "X-Result-Code";

std::string Now() {
    const auto now = std::chrono::system_clock::now();
    return CloudService::FormatTime(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

// One line per request: time, peer, method, path, status, result code, sizes. Never the body,
// which holds the player's progress and the request's Key.
void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    static std::mutex mutex;
    const std::string result =
        res.has_header(ResultHeader) ? res.get_header_value(ResultHeader) : std::string("-");
    std::lock_guard lock(mutex);
    std::fprintf(stdout, "%s %s %s %s %d result=%s in=%zu out=%zu\n", Now().c_str(),
                 req.remote_addr.c_str(), req.method.c_str(), req.path.c_str(), res.status,
                 result.c_str(), req.body.size(), res.body.size());
    std::fflush(stdout);
}

}  // namespace

CloudServer::CloudServer(CloudService& service, const CloudServiceOptions& options)
    : _service(service), _options(options) {
    if (options.Https()) {
        auto ssl =
            std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
        if (!ssl->is_valid()) {
            throw std::runtime_error("the certificate or key cannot be used for HTTPS");
        }
        _server = std::move(ssl);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    const int threads = options.threads;
    // A kept-alive connection holds its thread while it waits, so there must be a thread for
    // every client connected at once.
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_payload_max_length(options.maxBodyBytes);
    // An answer goes out as headers and body in two writes; with Nagle's algorithm the second
    // waits for the client's delayed acknowledgement, 40 ms on every request.
    _server->set_tcp_nodelay(true);
    _server->set_keep_alive_max_count(1000);
    // A stop waits for kept-alive connections to go quiet; two seconds keeps it quick.
    _server->set_keep_alive_timeout(2);
    _server->set_read_timeout(10, 0);
    _server->set_write_timeout(10, 0);
    _server->set_logger(LogRequest);
    Route();
}

CloudServer::~CloudServer() {
    Stop();
}

void CloudServer::Route() {
    auto endpoint = [](auto handle) {
        return [handle](const httplib::Request& req, httplib::Response& res) {
            const CloudService::ResponseData answer = handle(req.body);
            res.set_header(ResultHeader, std::to_string(answer.ResultCode));
            res.set_content(WireFormat::ToJson(answer), "application/json");
        };
    };
    // The client's addresses end with a slash; the same without one is the same endpoint.
    for (const char* path : {"/v1/userGameData/save/", "/v1/userGameData/save"}) {
        _server->Post(path,
                      endpoint([this](const std::string& body) { return _service.Save(body); }));
    }
    for (const char* path : {"/v1/userGameData/load/", "/v1/userGameData/load"}) {
        _server->Post(path,
                      endpoint([this](const std::string& body) { return _service.Load(body); }));
    }
}

int CloudServer::Start() {
    if (_options.port == 0) {
        _port = _server->bind_to_any_port(_options.listen.c_str());
    } else {
        _port = _server->bind_to_port(_options.listen.c_str(), _options.port) ? _options.port : -1;
    }
    if (_port <= 0) {
        throw std::runtime_error("cannot listen on " + _options.listen + ":" +
                                 std::to_string(_options.port));
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    return _port;
}

void CloudServer::Stop() {
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string CloudServer::BaseUrl() const {
    const std::string host = _options.listen.find(':') != std::string::npos
                                 ? "[" + _options.listen + "]"
                                 : _options.listen;
    return std::string(_options.Https() ? "https" : "http") + "://" + host + ":" +
           std::to_string(_port);
}

}  // namespace LanternfallCloud
