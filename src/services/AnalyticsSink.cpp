/*
 * Appends events as JSON lines through a descriptor that stays open for the sink's whole life:
 * Open obtains it and the destructor closes it. LogEvent builds the complete line in memory before
 * Append writes it, so a failure while building leaves nothing in the file. Append returns the
 * error number, and LogEvent decides whether to warn.
 */
#include "services/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/DataDirectory.h"

namespace Corvane::Utility {
namespace {

// The wall-clock moment in UTC, to the second: enough to put a run's events in order and
// to tell runs apart.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The text takes 20 characters and its terminator, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::filesystem::path AnalyticsSink::Path() {
    return Platform::DataDirectory::Path() / FileName;
}

std::unique_ptr<AnalyticsSink> AnalyticsSink::Open() {
    const std::filesystem::path path = Path();
    // O_APPEND puts each write at the current end of the file, even if another process has added
    // to it. O_CLOEXEC keeps the descriptor out of programs started with exec.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        Platform::Log::Warning("analytics: " + path.string() + " cannot be opened (" +
                               std::strerror(errno) + "); analytics is off for this run");
        return nullptr;
    }
    return std::unique_ptr<AnalyticsSink>(new AnalyticsSink(descriptor));
}

AnalyticsSink::~AnalyticsSink() {
    ::close(_descriptor);
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view integerName, int integerValue,
                             std::string_view textName, std::string_view textValue) noexcept {
    std::string line;
    // Building the JSON allocates memory and may throw; an exception leaving a noexcept method
    // would end the program.
    try {
        nlohmann::json event;
        event["event"] = name;
        event["parameters"][std::string(integerName)] = integerValue;
        event["parameters"][std::string(textName)] = textValue;
        event["time"] = UtcNow();
        // Whatever a caller names an event, the line stays valid JSON.
        line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception&) {
        return;  // out of memory: the event is lost, play goes on
    }
    // The error is kept as a value because building the warning may change errno.
    const int error = Append(line);
    if (error == 0 || _failureReported) return;
    // Set before logging, so a warning that itself fails is not tried again for the next event.
    _failureReported = true;
    try {
        Platform::Log::Warning("analytics: an event could not be written to " + Path().string() +
                               " (" + std::strerror(error) + "); events are lost until it can");
    } catch (const std::exception&) {
    }
}

int AnalyticsSink::Append(const std::string& line) noexcept {
    std::size_t written = 0;
    while (written < line.size()) {
        // write may take only part of the line. If 60 of 90 bytes went out, the next round offers
        // the remaining 30.
        const ssize_t n = ::write(_descriptor, line.data() + written, line.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Without this, a write that makes no progress would loop forever.
        if (n == 0) return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace Corvane::Utility
