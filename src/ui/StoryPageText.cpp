/*
 * Looks up the texts of a story page in the Language and End tables, and turns a missing record
 * into a logged error and an empty result.
 */
#include "ui/StoryPageText.h"

#include "platform/core/Log.h"
#include "tables/Table.h"

namespace Corvane::UI::StoryPageText {

std::string UiString(std::string_view page, std::int32_t code, std::string_view what) {
    if (const ::Language* record = ::Table::Language.Find(code)) return record->content;
    Platform::Log::Error(std::string(page) + ": no UI string " + std::to_string(code) + " for " +
                         std::string(what));
    return {};
}

const ::End* EndRecord(std::string_view page, std::int32_t id) {
    if (const ::End* record = ::Table::End.Find(id)) return record;
    Platform::Log::Error(std::string(page) + ": no End record " + std::to_string(id));
    // The caller has to test for this null before it reads the record.
    return nullptr;
}

}  // namespace Corvane::UI::StoryPageText
