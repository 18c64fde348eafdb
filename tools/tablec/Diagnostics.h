#pragma once
// What the content compiler reports: every message names the file and the line it is
// about, so a writer can jump to it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace TableCompiler {

// One message as given, for tools that report it in their own form (the story lint).
struct Diagnostic {
    std::string file;
    int line = 0;  // 0: about the whole file
    bool error = false;
    std::string message;
};

class Diagnostics {
public:
    // A message already given for the same line is not repeated: one mistake that several
    // checks meet (a speaker used by many nodes, a link copied into two places) shows once.
    void Error(std::string_view file, int line, std::string_view message) {
        if (Add(_errors, Format(file, line, "error", message)))
            _entries.push_back({std::string(file), line, true, std::string(message)});
    }
    void Warning(std::string_view file, int line, std::string_view message) {
        if (Add(_warnings, Format(file, line, "warning", message)))
            _entries.push_back({std::string(file), line, false, std::string(message)});
    }

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    bool HasErrors() const { return !_errors.empty(); }
    // Every message (errors and warnings) in the order given, with its parts apart.
    const std::vector<Diagnostic>& Entries() const { return _entries; }

private:
    bool Add(std::vector<std::string>& into, std::string text) {
        if (!_seen.insert(text).second) return false;
        into.push_back(std::move(text));
        return true;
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
    std::vector<Diagnostic> _entries;
    std::set<std::string> _seen;
};

}  // namespace TableCompiler
