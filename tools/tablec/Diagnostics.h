#pragma once
// What the content compiler reports: every message names the file and the line it is
// about, so a writer can jump to it.
#include <string>
#include <string_view>
#include <vector>

namespace TableCompiler {

class Diagnostics {
public:
    void Error(std::string_view file, int line, std::string_view message) {
        _errors.push_back(Format(file, line, "error", message));
    }
    void Warning(std::string_view file, int line, std::string_view message) {
        _warnings.push_back(Format(file, line, "warning", message));
    }

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    bool HasErrors() const { return !_errors.empty(); }

private:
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
};

}  // namespace TableCompiler
