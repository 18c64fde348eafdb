#include "tables/TableFiles.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace Tables {
namespace {

using Corvane::Data::Languages;

// Sizes the index once for the most records the bytes could hold, rather than rehashing
// as it grows. The bytes are not yet known to be records, so the reservation is capped:
// a damaged file that fails at its first record must not cost memory in proportion to its
// size (a real table stays far below the cap; one above it grows as it is read).
template <class R>
void ReserveFor(const BinaryReader& reader) {
    if constexpr (HasDictionary<R>) {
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
        ForEachRecord<R>(reader, [&](R&& record) {
            record.Regist();
            ++index;
        });
    } catch (const Platform::DataError& error) {
        throw Platform::DataError("record " + std::to_string(index) + ": " + error.what());
    }
}

bool VariesByChapter(FileSet files) {
    return files == FileSet::PerChapter || files == FileSet::PerChapterAndLanguage;
}

bool VariesByLanguage(FileSet files) {
    return files == FileSet::PerLanguage || files == FileSet::PerChapterAndLanguage;
}

// Every file of the kinds whose files are `files`, chapter by chapter and, within a
// chapter, language by language.
void AddFiles(FileSet files, std::vector<TableFile>& into) {
    const int chapters = VariesByChapter(files) ? ChapterCount : 1;
    const std::size_t languages =
        VariesByLanguage(files) ? Corvane::Data::TableLanguages.size() : 1;
    for (const RecordKindInfo& info : RecordKinds) {
        if (info.files != files) continue;
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            for (std::size_t l = 0; l < languages; ++l) {
                into.push_back(
                    {TableName(info.kind, chapter, Corvane::Data::TableLanguages[l]), info.kind});
            }
        }
    }
}

}  // namespace

const std::vector<TableFile>& AllTableFiles() {
    static const std::vector<TableFile> files = [] {
        std::vector<TableFile> all;
        for (FileSet set : {FileSet::Catalogue, FileSet::PerLanguage, FileSet::PerChapter,
                            FileSet::PerChapterAndLanguage}) {
            AddFiles(set, all);
        }
        return all;
    }();
    return files;
}

std::vector<TableFile> StartUpTableFiles(std::string_view languageCode) {
    const auto language = Corvane::Data::LanguageFromCode(languageCode);
    std::vector<TableFile> files;
    for (const RecordKindInfo& info : RecordKinds) {
        if (info.files == FileSet::Catalogue) {
            files.push_back({std::string(info.stem), info.kind});
        } else if (info.files == FileSet::PerLanguage && language &&
                   Corvane::Data::HasTables(*language)) {
            files.push_back({TableName(info.kind, 0, *language), info.kind});
        }
    }
    return files;
}

std::optional<RecordKind> KindOfTable(std::string_view tableName) {
    for (const TableFile& file : AllTableFiles()) {
        if (file.name == tableName) return file.kind;
    }
    return std::nullopt;
}

std::optional<RecordKind> KindByRecordName(std::string_view recordName) {
    for (const RecordKindInfo& info : RecordKinds) {
        if (info.name == recordName) return info.kind;
    }
    return std::nullopt;
}

std::string_view RecordName(RecordKind kind) {
    return InfoOf(kind).name;
}

std::string TableName(RecordKind kind, int chapter, Languages language) {
    const RecordKindInfo& info = InfoOf(kind);
    std::string name(info.stem);
    if (VariesByChapter(info.files)) name += std::to_string(chapter);
    if (VariesByLanguage(info.files)) name += Corvane::Data::LanguageCode(language);
    return name;
}

std::string LanguageTableName(Languages language) {
    return TableName(RecordKind::Language, 0, language);
}

std::string ChatDataTableName(int chapter) {
    return TableName(RecordKind::ChatData, chapter, {});
}

std::string ChatTableName(int chapter, Languages language) {
    return TableName(RecordKind::ChatLanguage, chapter, language);
}

ParseStep ParseStepOf(RecordKind kind) {
    return WithRecordType(kind,
                          []<class R>(std::type_identity<R>) -> ParseStep { return &Parse<R>; });
}

}  // namespace Tables
