#pragma once
// The game's HTTP client: JSON posts and text or picture downloads on libcurl's multi
// interface, stepped once a frame on the main thread (AttachTo a frame loop, or Poll by hand),
// so transfers never block a frame and completions always arrive on the main thread.
//
// Every request sent gets exactly one completion: when it is answered or fails, from Poll; when
// it is refused before sending, from the next Poll (never from inside Send); when it is
// cancelled, from inside Cancel, CancelAll or the client's destruction. HTTPS always checks the
// certificate and the host name; redirects are never followed; answers above the request's
// size cap fail while they arrive.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace Platform {

class FrameLoop;

struct HttpClientSettings {
    // A PEM file of certificates trusted besides the system's, for a private service.
    std::string extraCaFile;
    std::string userAgent = "lanternfall";
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    explicit HttpClient(HttpClientSettings settings = {});
    // Cancels what is still in flight (each completion is called) and leaves its frame loop.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId Send(HttpRequest request, Completion completion);

    // Moves every transfer on without waiting and calls the completions of those that ended.
    // A completion may send or cancel requests; one that throws is logged and the others
    // still run.
    void Poll();
    // Blocks until a transfer has something to do or `limit` passes, for tools that run the
    // client on a thread of their own; the game never waits, it polls once a frame.
    void Wait(std::chrono::milliseconds limit);
    // Polls from the loop's Update phase each frame until Detach or the client's end; while a
    // request is in flight the loop keeps frames coming (it does not sleep through the answer).
    void AttachTo(FrameLoop& loop);
    void Detach();

    // Ends one request now, calling its completion as Cancelled; false if it already ended.
    bool Cancel(RequestId id);
    // Ends every request now; each completion is called before this returns.
    void CancelAll();
    // Requests whose completion has not been called yet.
    std::size_t InFlight() const;

    const HttpClientSettings& Settings() const { return _settings; }

private:
    struct Impl;
    HttpClientSettings _settings;
    std::unique_ptr<Impl> _impl;
    FrameLoop* _loop = nullptr;
    int _updaterId = 0;
};

}  // namespace Platform
