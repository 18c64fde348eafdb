#pragma once
// Graphviz's dot (Debian's graphviz package), run as a program of its own: the DOT text goes
// in on its standard input and the drawing comes back from its standard output. It is started
// with posix_spawnp and a fixed argument list, never through a shell.
#include <optional>
#include <string>

namespace StoryGraph {

// The drawing in `format` ("svg"), or nothing with the reason in `error`.
std::optional<std::string> RunDot(const std::string& dot, const std::string& format,
                                  std::string& error);

}  // namespace StoryGraph
