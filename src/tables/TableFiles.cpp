#include "tables/TableFiles.h"

#include <algorithm>
#include <array>

#include "platform/core/Errors.h"

namespace Tables {
namespace {

constexpr std::array<std::string_view, 15> RecordNames = {
    "Achievement", "Character", "CharacterList", "ChatData", "ChatLanguage",
    "Credit",      "End",       "History",       "Language", "PR",
    "Prologue",    "Route",     "SourceList",    "Timeline", "Tag"};

template <class R>
auto& DictionaryOf() {
    if constexpr (std::is_same_v<R, ::Achievement>) return Table::Achievement;
    if constexpr (std::is_same_v<R, ::Character>) return Table::Character;
    if constexpr (std::is_same_v<R, ::CharacterList>) return Table::CharacterList;
    if constexpr (std::is_same_v<R, ::ChatData>) return Table::ChatData;
    if constexpr (std::is_same_v<R, ::ChatLanguage>) return Table::ChatLanguage;
    if constexpr (std::is_same_v<R, ::Credit>) return Table::Credit;
    if constexpr (std::is_same_v<R, ::End>) return Table::End;
    if constexpr (std::is_same_v<R, ::History>) return Table::History;
    if constexpr (std::is_same_v<R, ::Language>) return Table::Language;
    if constexpr (std::is_same_v<R, ::PR>) return Table::PR;
    if constexpr (std::is_same_v<R, ::Prologue>) return Table::Prologue;
    if constexpr (std::is_same_v<R, ::Route>) return Table::Route;
    if constexpr (std::is_same_v<R, ::SourceList>) return Table::SourceList;
    if constexpr (std::is_same_v<R, ::Timeline>) return Table::Timeline;
}

// Sizes the index once for the most records the bytes could hold, rather than rehashing
// as it grows. The bytes are not yet known to be records, so the reservation is capped:
// a damaged file that fails at its first record must not cost memory in proportion to its
// size (a real table stays far below the cap; one above it grows as it is read).
template <class R>
void ReserveFor(const BinaryReader& reader) {
    if constexpr (!std::is_same_v<R, ::Tag>) {
        auto& dictionary = DictionaryOf<R>();
        const std::size_t fits = reader.Remaining() / MinimumRecordSize<R>();
        dictionary.Reserve(dictionary.Count() + std::min(fits, MaxReservedRecords));
    }
}

template <class R>
void Parse(BinaryReader& reader) {
    ReserveFor<R>(reader);
    std::size_t index = 0;
    try {
        while (!reader.AtEnd()) {
            R record;
            if (!record.Read(&reader)) break;
            record.Regist();
            ++index;
        }
    } catch (const Platform::DataError& error) {
        throw Platform::DataError("record " + std::to_string(index) + ": " + error.what());
    }
}

}  // namespace

const std::vector<TableFile>& AllTableFiles() {
#define LF_TABLE_FILE_ENTRY(name, kind) TableFile{#name, RecordKind::kind},
    static const std::vector<TableFile> files = {LF_TABLE_FILES(LF_TABLE_FILE_ENTRY)};
#undef LF_TABLE_FILE_ENTRY
    return files;
}

std::optional<RecordKind> KindOfTable(std::string_view tableName) {
    for (const TableFile& file : AllTableFiles()) {
        if (file.name == tableName) return file.kind;
    }
    return std::nullopt;
}

std::optional<RecordKind> KindByRecordName(std::string_view recordName) {
    for (std::size_t i = 0; i < RecordNames.size(); ++i) {
        if (RecordNames[i] == recordName) return static_cast<RecordKind>(i);
    }
    return std::nullopt;
}

std::string_view RecordName(RecordKind kind) {
    return RecordNames[static_cast<std::size_t>(kind)];
}

std::string LanguageTableName(Corvane::Data::Languages language) {
    return "Language" + std::string(Corvane::Data::LanguageCode(language));
}

std::string ChatDataTableName(int chapter) {
    return "ChatData" + std::to_string(chapter);
}

std::string ChatTableName(int chapter, Corvane::Data::Languages language) {
    return "Chat" + std::to_string(chapter) + std::string(Corvane::Data::LanguageCode(language));
}

ParseStep ParseStepOf(RecordKind kind) {
    return WithRecordType(kind,
                          []<class R>(std::type_identity<R>) -> ParseStep { return &Parse<R>; });
}

}  // namespace Tables
