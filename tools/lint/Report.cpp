/*
 * Collects the findings of the checks and writes them out as text or JSON. They are stored in the
 * order they come, without exact repeats, and sorted on a copy whenever they are read, so adding
 * may go on afterwards.
 */
#include "lint/Report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace StoryLint {

void Report::Add(Severity severity, std::string rule, const Place& at, std::string message) {
    Finding finding{at.file, at.line, severity, std::move(rule), std::move(message)};
    if (std::find(_findings.begin(), _findings.end(), finding) == _findings.end())
        _findings.push_back(std::move(finding));
}

std::vector<Finding> Report::Findings() const {
    std::vector<Finding> sorted = _findings;
    // The sort must be stable to keep findings of one line in the order found.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        if (a.file != b.file) return a.file < b.file;
        return a.line < b.line;
    });
    return sorted;
}

std::size_t Report::Errors() const {
    return static_cast<std::size_t>(
        std::count_if(_findings.begin(), _findings.end(),
                      [](const Finding& f) { return f.severity == Severity::Error; }));
}

std::size_t Report::Warnings() const {
    return _findings.size() - Errors();
}

std::string Report::Text() const {
    std::string out;
    for (const Finding& f : Findings()) {
        out += f.file;
        if (f.line > 0) out += ":" + std::to_string(f.line);
        out += f.severity == Severity::Error ? ": error: " : ": warning: ";
        out += f.message + " [" + f.rule + "]\n";
    }
    out += "lanternfall-lint: " + std::to_string(Errors()) + " error(s), " +
           std::to_string(Warnings()) + " warning(s)\n";
    return out;
}

std::string Report::Json() const {
    nlohmann::json findings = nlohmann::json::array();
    for (const Finding& f : Findings()) {
        findings.push_back({{"file", f.file},
                            {"line", f.line},
                            {"severity", f.severity == Severity::Error ? "error" : "warning"},
                            {"rule", f.rule},
                            {"message", f.message}});
    }
    const nlohmann::json out = {
        {"findings", findings}, {"errors", Errors()}, {"warnings", Warnings()}};
    // dump throws on a string that is not valid UTF-8, so file names and messages must be valid.
    return out.dump(2) + "\n";
}

}  // namespace StoryLint
