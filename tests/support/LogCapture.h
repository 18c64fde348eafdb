#pragma once
// Collects what the log reports while it lives, instead of printing it, and puts the sink
// that was there before back when it goes, so a failing test cannot leave the log captured.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace Platform::Testing {

class LogCapture {
public:
    struct Entry {
        Log::Level level;
        std::string message;
    };

    LogCapture() {
        _previous = Log::SetSink([this](Log::Level level, std::string_view message) {
            _entries.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every message so far, in the order they came.
    const std::vector<Entry>& Entries() const { return _entries; }
    // The messages of one level, in order.
    std::vector<std::string> Messages(Log::Level level) const {
        std::vector<std::string> out;
        for (const Entry& entry : _entries) {
            if (entry.level == level) out.push_back(entry.message);
        }
        return out;
    }
    std::vector<std::string> Errors() const { return Messages(Log::Level::Error); }
    std::vector<std::string> Warnings() const { return Messages(Log::Level::Warning); }
    // Warnings and errors together: whatever a player's log would flag.
    std::size_t ProblemCount() const { return _entries.size() - Messages(Log::Level::Info).size(); }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    Log::Sink _previous;
};

}  // namespace Platform::Testing
