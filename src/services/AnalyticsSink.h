#pragma once
// Where the analytics events of this build go: no outside service (a player's desktop does
// not phone home), but a file of JSON lines in the data directory, one event a line, for the
// developer who turned analytics on. A line is appended with one write, so a reader never
// sees half of one unless the disk filled in the middle of it.
//
//     {"event":"ChapterEnd","parameters":{"ID":3,"Platform":"undefined"},"time":"2026-12-24T16:05:09Z"}
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Utility {

class AnalyticsSink {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    // The file in the data directory, opened for appending (and made, mode 0600, when it is
    // not there); null, with a warning, when it cannot be opened.
    static std::unique_ptr<AnalyticsSink> Open();
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    static std::filesystem::path Path();

    // Appends one event with an integer and a text parameter. A write that fails loses the
    // event and nothing else: the first failure of a run is logged as a warning, later ones
    // are not, so a full disk does not flood the log. Never throws.
    void LogEvent(std::string_view name, std::string_view integerName, int integerValue,
                  std::string_view textName, std::string_view textValue) noexcept;

private:
    explicit AnalyticsSink(int descriptor) : _descriptor(descriptor) {}
    // 0, or the error of the write that failed.
    int Append(const std::string& line) noexcept;

    int _descriptor;
    bool _failureReported = false;
};

}  // namespace Corvane::Utility
