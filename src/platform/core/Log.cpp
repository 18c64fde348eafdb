/*
 * Every message goes through one private writer, which hands it to the installed sink or, when
 * there is none, prints it on standard error. The sink and the program name are shared by the
 * whole process and no lock guards them.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Platform::Log {
namespace {

// Built on first use, so a message logged while another file's statics are being set up still
// finds a ready sink.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

std::string& ProgramName() {
    static std::string name;
    return name;
}

void Write(Level level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const std::string& name = ProgramName();
    // The precision bounds the print because a string_view need not end in a null character. The
    // name "game" gives "game: warning: text", an empty one "warning: text".
    std::fprintf(stderr, "%s%s%s: %.*s\n", name.c_str(), name.empty() ? "" : ": ", LevelName(level),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Info(std::string_view message) {
    Write(Level::Info, message);
}
void Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Error(std::string_view message) {
    Write(Level::Error, message);
}

Sink SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void SetProgramName(std::string name) {
    ProgramName() = std::move(name);
}

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace Platform::Log
