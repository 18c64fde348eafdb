#pragma once
// What the content compiler reports: every message names the file and the line it is
// about, so a writer can jump to it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace TableCompiler {

class Diagnostics {
public:
    // A message already given for the same line is not repeated: one mistake that several
    // checks meet (a speaker used by many nodes, a link copied into two places) shows once.
    void Error(std::string_view file, int line, std::string_view message) {
        Add(_errors, Format(file, line, "error", message));
    }
    void Warning(std::string_view file, int line, std::string_view message) {
        Add(_warnings, Format(file, line, "warning", message));
    }

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    bool HasErrors() const { return !_errors.empty(); }

private:
    void Add(std::vector<std::string>& into, std::string text) {
        if (_seen.insert(text).second) into.push_back(std::move(text));
    }

    static std::string Format(std::string_view file, int line, std::string_view kind,
                              std::string_view message) {
        std::string text(file);
        if (line > 0) text += ":" + std::to_string(line);
        text += ": ";
        text += kind;
        text += ": ";
        text += message;
        return text;
    }

    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    std::set<std::string> _seen;
};

}  // namespace TableCompiler
