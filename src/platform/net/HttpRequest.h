#pragma once
// One HTTP exchange as the game sees it: what it asks for and what came back. The client
// answers every request exactly once with an HttpResponse, whatever happened to it.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;  // only http: and https: addresses are sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with a POST
    // A longer answer body ends the transfer as TooLarge: a cut-off answer is never handed on.
    std::size_t maxResponseBytes = 1024 * 1024;
    std::chrono::milliseconds connectTimeout{10000};
    // The whole exchange, connection included.
    std::chrono::milliseconds totalTimeout{30000};
    // A PEM file of certificates trusted for this request besides the system's (a private
    // service's own); empty uses the client's setting.
    std::string extraCaFile;

    static HttpRequest PostJson(std::string url, std::string json);
    static HttpRequest Get(std::string url);
};

struct HttpResponse {
    enum class Outcome {
        Answered,      // the server answered; status and body are what it sent
        NetworkError,  // no answer: connection, name resolution, TLS, time-out
        TooLarge,      // the answer was longer than maxResponseBytes
        Refused,       // not sent: the address is not an http: or https: one
        Cancelled,     // ended by Cancel, CancelAll or the client's end
    };

    Outcome outcome = Outcome::NetworkError;
    long status = 0;  // the HTTP status when Answered (and, if known, for TooLarge)
    std::string body;
    std::string contentType;
    // What went wrong, in the client's words; empty when Answered.
    std::string error;

    bool Answered() const { return outcome == Outcome::Answered; }
};

const char* OutcomeName(HttpResponse::Outcome outcome);

}  // namespace Platform
