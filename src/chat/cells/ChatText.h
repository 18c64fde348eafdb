#pragma once
// The words the chat cells and pop-overs show, from the tables of the current chapter and
// language. A script line writes its line breaks as ";": stored line feeds are dropped and
// every ";" becomes one.
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::UIExtension::ChatUIComponentExtension {

std::string PrepareChatText(std::string_view content);
// The chat text of node `index` as stored (picture and clip names are used unchanged);
// LookupError when the node has none.
const std::string& ChatTextOf(int index);
// A choice's answers: the prepared text split at every "/".
std::vector<std::string> SplitAnswers(std::string_view content);
// The name of a speaker by its UI string code; LookupError when there is none.
const std::string& SpeakerName(int nameCode);
// The sprite name of a thumbnail number; LookupError when there is none.
const std::string& ThumbnailName(int thumbnail);

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
