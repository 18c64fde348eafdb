#pragma once
// The service on HTTP: the two endpoints on cpp-httplib (HTTPS when given a certificate), a
// body size limit, and one log line per request that names neither the game data nor any
// credential.
#include <memory>
#include <string>
#include <thread>

#include "CloudService.h"
#include "CloudServiceOptions.h"

namespace httplib {
class Server;
}

namespace LanternfallCloud {

class CloudServer {
public:
    CloudServer(CloudService& service, const CloudServiceOptions& options);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Binds and starts serving on a thread; returns the port. Throws std::runtime_error.
    int Start();
    // Finishes the requests in progress and stops.
    void Stop();
    std::string BaseUrl() const;

private:
    void Route();

    CloudService& _service;
    const CloudServiceOptions& _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace LanternfallCloud
