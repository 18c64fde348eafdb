#pragma once
// Every record kind and every table file the game knows, both following from the list in
// RecordKinds.h: eleven catalogues, the user-interface strings of each language with tables,
// the chat script of each chapter and its texts in each of those languages (114 files). The
// file of table X is X.bytes.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "tables/BinaryReader.h"
#include "tables/Languages.h"
#include "tables/RecordKinds.h"
#include "tables/Table.h"
#include "tables/Tag.h"

namespace Tables {

enum class RecordKind {
#define LF_RECORD_KIND_ENUM(R, stem, files) R,
    LF_RECORD_KINDS(LF_RECORD_KIND_ENUM)
#undef LF_RECORD_KIND_ENUM
};

// Which table files hold the records of a kind (see RecordKinds.h).
enum class FileSet { Catalogue, PerLanguage, PerChapter, PerChapterAndLanguage, None };

struct RecordKindInfo {
    RecordKind kind;
    std::string_view name;  // the record class
    std::string_view stem;  // what its table files' names start with
    FileSet files;
};

inline constexpr std::array RecordKinds = {
#define LF_RECORD_KIND_INFO(R, stem, files) RecordKindInfo{RecordKind::R, #R, stem, FileSet::files},
    LF_RECORD_KINDS(LF_RECORD_KIND_INFO)
#undef LF_RECORD_KIND_INFO
};

inline constexpr std::size_t RecordKindCount = RecordKinds.size();

constexpr const RecordKindInfo& InfoOf(RecordKind kind) {
    return RecordKinds[static_cast<std::size_t>(kind)];
}

// The kind of record class R, e.g. KindOf<Credit>() == RecordKind::Credit.
#define LF_RECORD_KIND_OF(R, stem, files)                        \
    constexpr RecordKind KindOfRecord(std::type_identity<::R>) { \
        return RecordKind::R;                                    \
    }
LF_RECORD_KINDS(LF_RECORD_KIND_OF)
#undef LF_RECORD_KIND_OF

template <class R>
constexpr RecordKind KindOf() {
    return KindOfRecord(std::type_identity<R>{});
}

// Calls f(std::type_identity<Record>{}) with the record class of `kind`.
template <class F>
decltype(auto) WithRecordType(RecordKind kind, F&& f) {
    switch (kind) {
#define LF_RECORD_KIND_CASE(R, stem, files) \
    case RecordKind::R:                     \
        return f(std::type_identity<::R>{});
        LF_RECORD_KINDS(LF_RECORD_KIND_CASE)
#undef LF_RECORD_KIND_CASE
    }
    throw Platform::ArgumentOutOfRange("kind: " + std::to_string(static_cast<int>(kind)) +
                                       " is not a record kind");
}

template <class... R>
struct TypeList {
    // The classes as a template's arguments: Apply<std::tuple> is std::tuple<R...>.
    template <template <class...> class T>
    using Apply = T<R...>;

    template <class F>
    static void ForEach(F&& f) {
        (f(std::type_identity<R>{}), ...);
    }
};

namespace Detail {
template <class First, class... Rest>
struct AfterFirst {
    using Type = TypeList<Rest...>;
};
}  // namespace Detail

// Every record class, in the order of the list: code that keeps something per kind (the
// content compiler's records of each catalogue) holds RecordTypes::Apply<...> of it.
#define LF_RECORD_KIND_TYPE(R, stem, files) , ::R
using RecordTypes = Detail::AfterFirst<void LF_RECORD_KINDS(LF_RECORD_KIND_TYPE)>::Type;
#undef LF_RECORD_KIND_TYPE

namespace Detail {
template <class First, class Rest>
struct Prepend;
template <class First, class... Rest>
struct Prepend<First, TypeList<Rest...>> {
    using Type = TypeList<First, Rest...>;
};
template <class... R>
struct OnlyCatalogues {
    using Type = TypeList<>;
};
template <class First, class... Rest>
struct OnlyCatalogues<First, Rest...> {
    using Others = typename OnlyCatalogues<Rest...>::Type;
    using Type = std::conditional_t<InfoOf(KindOf<First>()).files == FileSet::Catalogue,
                                    typename Prepend<First, Others>::Type, Others>;
};
}  // namespace Detail

// The record classes kept in one catalogue file each (Achievement.bytes, ...), in list order.
using CatalogueRecordTypes = RecordTypes::Apply<Detail::OnlyCatalogues>::Type;

// Calls f(std::type_identity<Record>{}) for every record class, in the order of the list.
template <class F>
void ForEachRecordType(F&& f) {
    RecordTypes::ForEach(std::forward<F>(f));
}

inline constexpr int ChapterCount = 7;

struct TableFile {
    std::string name;
    RecordKind kind;
};

// The 114 files: the catalogues, then the user-interface strings of every language with
// tables, then the chapters' chat scripts, then their texts, chapter by chapter.
const std::vector<TableFile>& AllTableFiles();
// The files the start-up load reads, in its order: every catalogue, with the user-interface
// strings of the language in their kind's place (none for a code without tables).
std::vector<TableFile> StartUpTableFiles(std::string_view languageCode);
std::optional<RecordKind> KindOfTable(std::string_view tableName);
std::optional<RecordKind> KindByRecordName(std::string_view recordName);
std::string_view RecordName(RecordKind kind);

// A file name of a kind of table; the chapter and the language count where its files
// vary by them.
std::string TableName(RecordKind kind, int chapter, Corvane::Data::Languages language);
std::string LanguageTableName(Corvane::Data::Languages language);
std::string ChatDataTableName(int chapter);
std::string ChatTableName(int chapter, Corvane::Data::Languages language);

// The parse step of a record kind: records are read and registered until the data ends.
// A data error is raised again with the number of the record it happened in.
using ParseStep = void (*)(BinaryReader& reader);
ParseStep ParseStepOf(RecordKind kind);

// Reads records of class R from the reader until its data ends (or a record reads as nothing)
// and hands each to put; what a record's read throws goes to the caller. The game's parse
// steps and the content tools read table files through this one loop.
template <class R, class Put>
void ForEachRecord(BinaryReader& reader, Put&& put) {
    while (!reader.AtEnd()) {
        R record;
        if (!record.Read(&reader)) break;
        put(std::move(record));
    }
}

// The most records a parse step reserves index room for before it has read them, far
// above any table the game ships; a larger table grows its index as its records arrive.
inline constexpr std::size_t MaxReservedRecords = std::size_t{1} << 16;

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
