#pragma once
// Polls an HTTP client on the test's thread, as the frame loop would, until a condition holds
// or a wall-clock limit passes.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/net/HttpClient.h"

namespace Platform::Testing {

inline bool PollUntil(HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Platform::Testing
