/*
 * Feeds a text to readLine line by line, without comments and outer blanks, and collects the
 * reasons it returns, carrying on after a wrong line.
 */
#include "story/FactLines.h"

#include "tablec/Text.h"

namespace StoryTools {

bool ReadFactLines(std::string_view text, const std::string& file, std::vector<std::string>& errors,
                   const std::function<std::string(std::string_view line)>& readLine) {
    // `errors` may already hold entries from earlier files, so only growth from here counts as
    // failure.
    const std::size_t before = errors.size();
    TableCompiler::ForEachLine(text, [&](int number, std::string_view line) {
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = TableCompiler::Trim(line);
        if (line.empty()) return;
        const std::string why = readLine(line);
        if (!why.empty()) errors.push_back(file + ":" + std::to_string(number) + ": " + why);
    });
    return errors.size() == before;
}

}  // namespace StoryTools
