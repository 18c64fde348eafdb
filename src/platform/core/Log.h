#pragma once
// The program's log: one line per message on standard error unless a sink is installed
// (tests install one to check what was reported).
#include <functional>
#include <string>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Replaces the sink and returns the previous one; an empty sink restores standard error.
Sink SetSink(Sink sink);

// The name that begins each line on standard error ("game: warning: ..."); none until
// the program gives it (see AppIdentity).
void SetProgramName(std::string name);

const char* LevelName(Level level);

}  // namespace Platform::Log
