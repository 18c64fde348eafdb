#pragma once
// What the story lint finds: each problem once, at the file and line a writer fixes it in,
// with its kind (the rule that found it) and whether it fails the run.
#include <cstddef>
#include <string>
#include <vector>

namespace StoryLint {

enum class Severity { Warning, Error };

struct Finding {
    std::string file;
    int line = 0;  // 0: about the whole file
    Severity severity = Severity::Error;
    std::string rule;  // "link", "unreachable", "no-ending", "condition", ... (README)
    std::string message;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// The place a finding is reported at.
struct Place {
    std::string file;
    int line = 0;
};

class Report {
public:
    void Add(Severity severity, std::string rule, const Place& at, std::string message);
    void Error(std::string rule, const Place& at, std::string message) {
        Add(Severity::Error, std::move(rule), at, std::move(message));
    }
    void Warning(std::string rule, const Place& at, std::string message) {
        Add(Severity::Warning, std::move(rule), at, std::move(message));
    }

    // By file, then line, then in the order found; the same finding is kept once.
    std::vector<Finding> Findings() const;
    std::size_t Errors() const;
    std::size_t Warnings() const;

    // "file:line: error: message [rule]", one a line, then a summary line.
    std::string Text() const;
    // {"findings": [{"file", "line", "severity", "rule", "message"}...], "errors", "warnings"}
    std::string Json() const;

private:
    std::vector<Finding> _findings;
};

}  // namespace StoryLint
