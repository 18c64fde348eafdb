#pragma once
// The texts a story page fills from the tables. A code without a string is a writer's
// mistake: it is logged with the page and what the text is for, and the text stays empty, so
// that the page still fades in and the player can go on (a lookup error at this point would
// leave the screen covered for good).
#include <cstdint>
#include <string>
#include <string_view>

class End;

namespace Corvane::UI::StoryPageText {

// UI string `code`, or "" after logging "<page>: no UI string <code> for <what>".
std::string UiString(std::string_view page, std::int32_t code, std::string_view what);
// End record `id`, or null after logging "<page>: no End record <id>".
const ::End* EndRecord(std::string_view page, std::int32_t id);

}  // namespace Corvane::UI::StoryPageText
