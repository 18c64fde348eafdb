#include "tablec/SourceReader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tablec/Text.h"
#include "tablec/Tsv.h"

namespace TableCompiler {
namespace {

class SourceReader {
public:
    SourceReader(const std::filesystem::path& dir, Diagnostics& diagnostics,
                 const std::vector<std::filesystem::path>& mediaDirs)
        : _diagnostics(diagnostics), _mediaDirs(mediaDirs) {
        _sources.dir = dir;
        _mediaDirs.insert(_mediaDirs.begin(), dir);
    }

    Sources Read() {
        _sources.catalogues.ForEach([&](auto& catalogue) { ReadCatalogue(catalogue); });
        CheckNumberedFromZero(_sources.catalogues.Of<Character>());
        CheckNumberedFromZero(_sources.catalogues.Of<Timeline>());
        ReadUiStrings();
        ReadChapters();
        _sources.resources = ResourceNames::Read(_mediaDirs, _diagnostics);
        ReadTransitionPresets();
        return std::move(_sources);
    }

private:
    // Fills a catalogue from its TSV file; each record number may be used once.
    template <class R>
    std::optional<TsvTable> ReadRecords(Catalogue<R>& catalogue, const std::string& relative,
                                        const std::vector<std::string>& extra = {}) {
        catalogue.file = _sources.Shown(relative);
        auto table = ReadTsv(catalogue.file, catalogue.file, _diagnostics);
        if (!table) {
            catalogue.complete = false;
            return std::nullopt;
        }
        auto parsed = ParseRecords<R>(*table, _diagnostics, extra);
        catalogue.records = std::move(parsed.records);
        catalogue.badFields = std::move(parsed.badFields);
        catalogue.complete = parsed.headerOk && table->droppedRows == 0;
        for (std::size_t i = 0; i < catalogue.records.size(); ++i)
            catalogue.lines.push_back(table->rows[i].line);
        const std::string key(FirstFieldName<R>());
        std::map<std::int32_t, int> seen;
        for (std::size_t i = 0; i < catalogue.records.size(); ++i) {
            // A number that did not parse is reported already and numbers nothing.
            if (!catalogue.HasValue(i, key)) {
                catalogue.complete = false;
                continue;
            }
            const auto [it, added] = seen.emplace(catalogue.records[i].NUM(), catalogue.lines[i]);
            if (!added) {
                _diagnostics.Error(catalogue.file, catalogue.lines[i],
                                   Duplicate<R>(catalogue.records[i].NUM(), it->second));
            }
        }
        return table;
    }

    // The record number is the first field of every record.
    template <class R>
    static std::string FirstFieldName() {
        return FieldNames<R>().front();
    }

    template <class R>
    static std::string Duplicate(std::int32_t number, int firstLine) {
        const std::string n = std::to_string(number), line = std::to_string(firstLine);
        if constexpr (std::is_same_v<R, Language>)
            return "UI string " + n + " is already defined on line " + line;
        return "record number " + n + " is already used on line " + line;
    }

    template <class R>
    void ReadCatalogue(Catalogue<R>& catalogue) {
        ReadRecords(catalogue, CataloguesDir + "/" + std::string(catalogue.Name()) + ".tsv");
    }

    // Characters index the saved character states and timeline cells index the map's
    // cells, so both must be numbered 0..N-1 in file order.
    template <class R>
    void CheckNumberedFromZero(const Catalogue<R>& catalogue) {
        // With a row missing or unnumbered, the places of the others say nothing.
        if (!catalogue.complete) return;
        const std::string name(catalogue.Name());
        for (std::size_t i = 0; i < catalogue.records.size(); ++i) {
            if (catalogue.records[i].num != static_cast<std::int32_t>(i)) {
                _diagnostics.Error(catalogue.file, catalogue.lines[i],
                                   name +
                                       " records must be numbered 0, 1, 2, ... in file order; "
                                       "record " +
                                       std::to_string(i) + " has number " +
                                       std::to_string(catalogue.records[i].num));
                return;
            }
        }
    }

    void ReadUiStrings() {
        UiStrings& ui = _sources.uiStrings;
        const auto table = ReadRecords(ui, UiStringsFile, {"comment"});
        if (!table) return;
        for (std::size_t i = 0; i < ui.records.size(); ++i)
            ui.lineOf.emplace(ui.records[i].num, ui.lines[i]);
        const int comment = table->Column("comment");
        // A header error leaves no records, so the comments follow the records read.
        for (std::size_t i = 0; i < ui.records.size() && comment >= 0; ++i) {
            ui.comments[ui.records[i].num] =
                table->rows[i].cells[static_cast<std::size_t>(comment)];
        }
    }

    void ReadChapters() {
        for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter) {
            const std::string file =
                _sources.Shown(ChaptersDir + "/" + ChapterFile(chapter) + ".chat");
            const auto text = ReadTextFile(file);
            if (!text) {
                _diagnostics.Error(file, 0, "cannot read the chat script");
                continue;
            }
            _sources.chapters.push_back(ParseChatScript(*text, file, chapter, _diagnostics));
        }
    }

    // The presets are a JSON array, numbered from 0; the game reads their fields, the compiler
    // only needs how many there are. The first folder that has the file gives them; without
    // one there are none.
    void ReadTransitionPresets() {
        std::string file;
        std::error_code ec;
        for (const std::filesystem::path& dir : _mediaDirs) {
            if (std::filesystem::exists(dir / TransitionPresetsFile, ec)) {
                file = (dir / TransitionPresetsFile).string();
                break;
            }
        }
        if (file.empty()) return;
        const auto text = ReadTextFile(file);
        nlohmann::json presets;
        if (text) presets = nlohmann::json::parse(WithoutByteOrderMark(*text), nullptr, false);
        if (!presets.is_array()) {
            _diagnostics.Error(file, 0,
                               text ? "expected a JSON array of transition presets"
                                    : "cannot read the transition presets");
            _sources.transitionPresetsKnown = false;
            return;
        }
        _sources.transitionPresets = static_cast<int>(presets.size());
    }

    Diagnostics& _diagnostics;
    std::vector<std::filesystem::path> _mediaDirs;  // this folder first, then the others
    Sources _sources;
};

}  // namespace

Sources ReadSources(const std::filesystem::path& contentDir, Diagnostics& diagnostics,
                    const std::vector<std::filesystem::path>& mediaDirs) {
    return SourceReader(contentDir, diagnostics, mediaDirs).Read();
}

}  // namespace TableCompiler
