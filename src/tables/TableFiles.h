#pragma once
// Every table file the game knows, by name, with the record kind its bytes hold: eleven
// catalogues, the user-interface strings of twelve languages, the chat script of seven
// chapters and their texts in each language. The file of table X is X.bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tables/BinaryReader.h"
#include "tables/Languages.h"
#include "tables/Table.h"
#include "tables/Tag.h"

// X(TableName, RecordKind) for each of the 114 files, in the order they are listed.
#define LF_TABLE_FILES(X)           \
    X(Achievement, Achievement)     \
    X(Character, Character)         \
    X(CharacterList, CharacterList) \
    X(Credit, Credit)               \
    X(End, End)                     \
    X(History, History)             \
    X(PR, PR)                       \
    X(Prologue, Prologue)           \
    X(Route, Route)                 \
    X(SourceList, SourceList)       \
    X(Timeline, Timeline)           \
    X(LanguageKOR, Language)        \
    X(LanguageENG, Language)        \
    X(LanguageJPN, Language)        \
    X(LanguageRUS, Language)        \
    X(LanguageESP, Language)        \
    X(LanguagePRT, Language)        \
    X(LanguageCNT, Language)        \
    X(LanguageFRE, Language)        \
    X(LanguageTHA, Language)        \
    X(LanguageTUR, Language)        \
    X(LanguageVIE, Language)        \
    X(LanguageIDN, Language)        \
    X(ChatData1, ChatData)          \
    X(ChatData2, ChatData)          \
    X(ChatData3, ChatData)          \
    X(ChatData4, ChatData)          \
    X(ChatData5, ChatData)          \
    X(ChatData6, ChatData)          \
    X(ChatData7, ChatData)          \
    X(Chat1KOR, ChatLanguage)       \
    X(Chat1ENG, ChatLanguage)       \
    X(Chat1JPN, ChatLanguage)       \
    X(Chat1RUS, ChatLanguage)       \
    X(Chat1ESP, ChatLanguage)       \
    X(Chat1PRT, ChatLanguage)       \
    X(Chat1CNT, ChatLanguage)       \
    X(Chat1FRE, ChatLanguage)       \
    X(Chat1THA, ChatLanguage)       \
    X(Chat1TUR, ChatLanguage)       \
    X(Chat1VIE, ChatLanguage)       \
    X(Chat1IDN, ChatLanguage)       \
    X(Chat2KOR, ChatLanguage)       \
    X(Chat2ENG, ChatLanguage)       \
    X(Chat2JPN, ChatLanguage)       \
    X(Chat2RUS, ChatLanguage)       \
    X(Chat2ESP, ChatLanguage)       \
    X(Chat2PRT, ChatLanguage)       \
    X(Chat2CNT, ChatLanguage)       \
    X(Chat2FRE, ChatLanguage)       \
    X(Chat2THA, ChatLanguage)       \
    X(Chat2TUR, ChatLanguage)       \
    X(Chat2VIE, ChatLanguage)       \
    X(Chat2IDN, ChatLanguage)       \
    X(Chat3KOR, ChatLanguage)       \
    X(Chat3ENG, ChatLanguage)       \
    X(Chat3JPN, ChatLanguage)       \
    X(Chat3RUS, ChatLanguage)       \
    X(Chat3ESP, ChatLanguage)       \
    X(Chat3PRT, ChatLanguage)       \
    X(Chat3CNT, ChatLanguage)       \
    X(Chat3FRE, ChatLanguage)       \
    X(Chat3THA, ChatLanguage)       \
    X(Chat3TUR, ChatLanguage)       \
    X(Chat3VIE, ChatLanguage)       \
    X(Chat3IDN, ChatLanguage)       \
    X(Chat4KOR, ChatLanguage)       \
    X(Chat4ENG, ChatLanguage)       \
    X(Chat4JPN, ChatLanguage)       \
    X(Chat4RUS, ChatLanguage)       \
    X(Chat4ESP, ChatLanguage)       \
    X(Chat4PRT, ChatLanguage)       \
    X(Chat4CNT, ChatLanguage)       \
    X(Chat4FRE, ChatLanguage)       \
    X(Chat4THA, ChatLanguage)       \
    X(Chat4TUR, ChatLanguage)       \
    X(Chat4VIE, ChatLanguage)       \
    X(Chat4IDN, ChatLanguage)       \
    X(Chat5KOR, ChatLanguage)       \
    X(Chat5ENG, ChatLanguage)       \
    X(Chat5JPN, ChatLanguage)       \
    X(Chat5RUS, ChatLanguage)       \
    X(Chat5ESP, ChatLanguage)       \
    X(Chat5PRT, ChatLanguage)       \
    X(Chat5CNT, ChatLanguage)       \
    X(Chat5FRE, ChatLanguage)       \
    X(Chat5THA, ChatLanguage)       \
    X(Chat5TUR, ChatLanguage)       \
    X(Chat5VIE, ChatLanguage)       \
    X(Chat5IDN, ChatLanguage)       \
    X(Chat6KOR, ChatLanguage)       \
    X(Chat6ENG, ChatLanguage)       \
    X(Chat6JPN, ChatLanguage)       \
    X(Chat6RUS, ChatLanguage)       \
    X(Chat6ESP, ChatLanguage)       \
    X(Chat6PRT, ChatLanguage)       \
    X(Chat6CNT, ChatLanguage)       \
    X(Chat6FRE, ChatLanguage)       \
    X(Chat6THA, ChatLanguage)       \
    X(Chat6TUR, ChatLanguage)       \
    X(Chat6VIE, ChatLanguage)       \
    X(Chat6IDN, ChatLanguage)       \
    X(Chat7KOR, ChatLanguage)       \
    X(Chat7ENG, ChatLanguage)       \
    X(Chat7JPN, ChatLanguage)       \
    X(Chat7RUS, ChatLanguage)       \
    X(Chat7ESP, ChatLanguage)       \
    X(Chat7PRT, ChatLanguage)       \
    X(Chat7CNT, ChatLanguage)       \
    X(Chat7FRE, ChatLanguage)       \
    X(Chat7THA, ChatLanguage)       \
    X(Chat7TUR, ChatLanguage)       \
    X(Chat7VIE, ChatLanguage)       \
    X(Chat7IDN, ChatLanguage)

namespace Tables {

enum class RecordKind {
    Achievement,
    Character,
    CharacterList,
    ChatData,
    ChatLanguage,
    Credit,
    End,
    History,
    Language,
    PR,
    Prologue,
    Route,
    SourceList,
    Timeline,
    Tag,
};

inline constexpr int ChapterCount = 7;

struct TableFile {
    std::string_view name;
    RecordKind kind;
};

const std::vector<TableFile>& AllTableFiles();
std::optional<RecordKind> KindOfTable(std::string_view tableName);
std::optional<RecordKind> KindByRecordName(std::string_view recordName);
std::string_view RecordName(RecordKind kind);

std::string LanguageTableName(Corvane::Data::Languages language);
std::string ChatDataTableName(int chapter);
std::string ChatTableName(int chapter, Corvane::Data::Languages language);

// Calls f(std::type_identity<Record>{}) with the record class of `kind`.
template <class F>
decltype(auto) WithRecordType(RecordKind kind, F&& f) {
    switch (kind) {
        case RecordKind::Achievement:
            return f(std::type_identity<::Achievement>{});
        case RecordKind::Character:
            return f(std::type_identity<::Character>{});
        case RecordKind::CharacterList:
            return f(std::type_identity<::CharacterList>{});
        case RecordKind::ChatData:
            return f(std::type_identity<::ChatData>{});
        case RecordKind::ChatLanguage:
            return f(std::type_identity<::ChatLanguage>{});
        case RecordKind::Credit:
            return f(std::type_identity<::Credit>{});
        case RecordKind::End:
            return f(std::type_identity<::End>{});
        case RecordKind::History:
            return f(std::type_identity<::History>{});
        case RecordKind::Language:
            return f(std::type_identity<::Language>{});
        case RecordKind::PR:
            return f(std::type_identity<::PR>{});
        case RecordKind::Prologue:
            return f(std::type_identity<::Prologue>{});
        case RecordKind::Route:
            return f(std::type_identity<::Route>{});
        case RecordKind::SourceList:
            return f(std::type_identity<::SourceList>{});
        case RecordKind::Timeline:
            return f(std::type_identity<::Timeline>{});
        case RecordKind::Tag:
            break;
    }
    return f(std::type_identity<::Tag>{});
}

// The parse step of a record kind: records are read and registered until the data ends.
// A data error is raised again with the number of the record it happened in.
using ParseStep = void (*)(BinaryReader& reader);

// The most records a parse step reserves index room for before it has read them, far
// above any table the game ships; a larger table grows its index as its records arrive.
inline constexpr std::size_t MaxReservedRecords = std::size_t{1} << 16;
ParseStep ParseStepOf(RecordKind kind);

// The smallest number of bytes a record of this class can take (every string empty, every
// array empty); bounds how many records a file of some size can hold.
struct RecordSizer {
    std::size_t size = 0;
    void operator()(std::string_view, const std::string&) { size += 1; }
    void operator()(std::string_view, const bool&) { size += 1; }
    void operator()(std::string_view, const std::int32_t&) { size += 4; }
    void operator()(std::string_view, const std::uint32_t&) { size += 4; }
    void operator()(std::string_view, const float&) { size += 4; }
    template <class T>
    void operator()(std::string_view, const std::vector<T>&) {
        size += 4;
    }
};

template <class R>
std::size_t MinimumRecordSize() {
    RecordSizer sizer;
    const R record{};
    R::Fields(record, sizer);
    return sizer.size;
}

}  // namespace Tables
