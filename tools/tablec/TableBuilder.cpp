/*
 * Turns the sources into the binary tables of a CompileResult, stored by table name. Catalogues
 * are written as they are; UI strings and chat texts are written once per table language, and the
 * source text stands in where the translator returns nothing for a number. Each table passes
 * through Emit, which also keeps the running record count.
 */
#include "tablec/TableBuilder.h"

#include "tables/BinaryWriter.h"
#include "tables/FieldWriter.h"
#include "tables/TableFiles.h"

namespace TableCompiler {
namespace {

using Corvane::Data::Languages;

// The count grows with each table, so 100 UI strings in three languages add 300. Emit a table name
// only once: a second call would replace the bytes but still add to the count.
template <class R>
void Emit(const std::string& table, const std::vector<R>& records, CompileResult& result) {
    Tables::BinaryWriter writer;
    for (const R& record : records) Tables::WriteRecord(record, writer);
    result.tables[table] = writer.Take();
    result.records += records.size();
}

void EmitLanguages(const Sources& sources, Translator& translator, CompileResult& result) {
    const auto texts = UiTexts(sources.uiStrings);
    for (Languages language : Corvane::Data::TableLanguages) {
        const auto translated =
            translator.Translate(language, "ui", texts, sources.uiStrings.complete);
        // A fresh copy for each language leaves the source text in records without a translation
        // and keeps one language's text out of the next.
        std::vector<Language> records = sources.uiStrings.records;
        for (Language& record : records) {
            const auto it = translated.find(std::to_string(record.num));
            if (it != translated.end()) record.content = it->second;
        }
        Emit(Tables::LanguageTableName(language), records, result);
    }
}

void EmitChapter(const ChapterScript& chapter, Translator& translator, CompileResult& result) {
    std::vector<ChatData> nodes;
    for (const auto& n : chapter.nodes) nodes.push_back(n.node);
    // Node data does not depend on the language, so it is written once per chapter; only the texts
    // repeat below.
    Emit(Tables::ChatDataTableName(chapter.chapter), nodes, result);
    const auto texts = ChapterTexts(chapter);
    for (Languages language : Corvane::Data::TableLanguages) {
        const auto translated =
            translator.Translate(language, ChapterFile(chapter.chapter), texts, chapter.complete);
        std::vector<ChatLanguage> records;
        for (const auto& n : chapter.nodes) {
            ChatLanguage record;
            record.num = n.node.num;
            const auto it = translated.find(std::to_string(n.node.num));
            // A node gets a record even when its text is empty, so the texts match the nodes in
            // number and order.
            record.content = it != translated.end() ? it->second : n.text;
            records.push_back(std::move(record));
        }
        Emit(Tables::ChatTableName(chapter.chapter, language), records, result);
    }
}

}  // namespace

void BuildTables(const Sources& sources, Translator& translator, CompileResult& result) {
    sources.catalogues.ForEach([&](const auto& catalogue) {
        Emit(std::string(catalogue.Name()), catalogue.records, result);
    });
    EmitLanguages(sources, translator, result);
    for (const auto& chapter : sources.chapters) EmitChapter(chapter, translator, result);
}

}  // namespace TableCompiler
