#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace StoryTools {

// Reads a file of one fact a line, as the coverage and aim files are written: '#' starts a
// comment, blank lines are skipped, and every other line, trimmed, goes to readLine, which
// returns why the line is wrong or "" when it took it. Each wrong line is added to errors as
// FILE:LINE: why; the result is false when there was one.
bool ReadFactLines(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                   const std::function<std::string(std::string_view line)>& readLine);

}  // namespace StoryTools
