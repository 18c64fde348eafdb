/*
 * Turns stored script text into the text shown, and fetches stored strings by number. The lookups
 * return references into the tables and copy nothing, while prepared text and answers are new
 * strings.
 */
#include "chat/cells/ChatText.h"

#include "tables/Table.h"

namespace Corvane::UIExtension::ChatUIComponentExtension {

std::string PrepareChatText(std::string_view content) {
    std::string prepared;
    prepared.reserve(content.size());
    for (char c : content) {
        // Dropped before ";" is looked at, so ";" followed by a line feed gives one break, not
        // two.
        if (c == '\n') continue;
        prepared.push_back(c == ';' ? '\n' : c);
    }
    return prepared;
}

const std::string& ChatTextOf(int index) {
    return ::Table::ChatLanguage[index].content;
}

std::vector<std::string> SplitAnswers(std::string_view content) {
    const std::string prepared = PrepareChatText(content);
    std::vector<std::string> answers;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = prepared.find('/', start);
        // "Yes/No" gives "Yes" (start 0, slash 3), then "No" from 4 on. Without a slash the count
        // is still huge, so substr takes the rest; empty text gives one empty answer.
        answers.push_back(prepared.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return answers;
}

const std::string& SpeakerName(int nameCode) {
    return ::Table::Language[nameCode].content;
}

const std::string& ThumbnailName(int thumbnail) {
    return ::Table::SourceList[thumbnail].Image;
}

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
