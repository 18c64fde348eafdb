#include "tablec/Compiler.h"

#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tablec/ChatScript.h"
#include "tablec/PoFile.h"
#include "tablec/Text.h"
#include "tablec/Tsv.h"
#include "tables/BinaryWriter.h"
#include "tables/FieldWriter.h"
#include "tables/Languages.h"
#include "tables/Table.h"
#include "tables/TableFiles.h"
#include "tables/TagManager.h"

namespace TableCompiler {
namespace {

namespace fs = std::filesystem;
using Corvane::Data::Languages;
using Tag = TagManager::Table::Tag;

// Where each kind of source lives below the content folder.
const std::string CataloguesDir = "catalogues";
const std::string ChaptersDir = "chapters";
const std::string TranslationsDir = "translations";
const std::string UiStringsFile = "ui/strings.tsv";

std::string ChapterFile(int chapter) {
    return "chapter" + std::to_string(chapter);
}

struct Sources {
    std::vector<Achievement> achievements;
    std::vector<Character> characters;
    std::vector<CharacterList> characterList;
    std::vector<Credit> credits;
    std::vector<End> ends;
    std::vector<History> histories;
    std::vector<PR> parameters;
    std::vector<Prologue> prologues;
    std::vector<Route> routes;
    std::vector<SourceList> sources;
    std::vector<Timeline> timeline;
    std::vector<Language> uiStrings;
    std::map<std::int32_t, int> uiLines;  // UI string code to its source line
    // Catalogue name to the source line of each of its records, in file order.
    std::map<std::string, std::vector<int>> rowLines;
    std::vector<ChapterScript> chapters;
};

// One text to translate: its key (msgctxt), its English, and where it came from.
struct SourceText {
    std::string context;
    std::string text;
    int answers = 0;
    std::string reference;
};

class Compilation {
public:
    Compilation(fs::path contentDir, bool strict) : _dir(std::move(contentDir)), _strict(strict) {}

    CompileResult Run() {
        ReadCatalogues();
        ReadUiStrings();
        ReadChapters();
        if (!Diag().HasErrors()) CheckReferences();
        if (!Diag().HasErrors()) {
            MakeTemplates();
            EmitCatalogues();
            EmitLanguages();
            EmitChapters();
            ReportUntranslated();
        }
        _result.ok = !Diag().HasErrors() && !(_strict && !Diag().Warnings().empty());
        if (!_result.ok) {
            _result.tables.clear();
            _result.templates.clear();
        }
        return std::move(_result);
    }

private:
    Diagnostics& Diag() { return _result.diagnostics; }
    std::string Shown(const std::string& relative) const { return (_dir / relative).string(); }

    template <class R>
    void ReadCatalogue(const std::string& name, std::vector<R>& into,
                       const std::vector<std::string>& extra = {}) {
        const std::string relative = CataloguesDir + "/" + name + ".tsv";
        auto table = ReadTsv(Shown(relative), Shown(relative), Diag());
        if (!table) return;
        into = ParseRecords<R>(*table, Diag(), extra);
        auto& lines = _sources.rowLines[name];
        for (std::size_t i = 0; i < into.size(); ++i) lines.push_back(table->rows[i].line);
        std::map<std::int32_t, int> seen;
        for (std::size_t i = 0; i < into.size(); ++i) {
            const auto [it, added] = seen.emplace(into[i].NUM(), table->rows[i].line);
            if (!added) {
                Diag().Error(table->file, table->rows[i].line,
                             "record number " + std::to_string(into[i].NUM()) +
                                 " is already used on line " + std::to_string(it->second));
            }
        }
    }

    void ReadCatalogues() {
        ReadCatalogue("Achievement", _sources.achievements);
        ReadCatalogue("Character", _sources.characters);
        ReadCatalogue("CharacterList", _sources.characterList);
        ReadCatalogue("Credit", _sources.credits);
        ReadCatalogue("End", _sources.ends);
        ReadCatalogue("History", _sources.histories);
        ReadCatalogue("PR", _sources.parameters);
        ReadCatalogue("Prologue", _sources.prologues);
        ReadCatalogue("Route", _sources.routes);
        ReadCatalogue("SourceList", _sources.sources);
        ReadCatalogue("Timeline", _sources.timeline);
        CheckNumberedFromZero("Character", _sources.characters);
        CheckNumberedFromZero("Timeline", _sources.timeline);
    }

    // Characters index the saved character states and timeline cells index the map's
    // cells, so both must be numbered 0..N-1 in file order.
    template <class R>
    void CheckNumberedFromZero(const std::string& name, const std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].num != static_cast<std::int32_t>(i)) {
                Diag().Error(
                    Shown(CataloguesDir + "/" + name + ".tsv"), Line(name, i),
                    name + " records must be numbered 0, 1, 2, ... in file order; record " +
                        std::to_string(i) + " has number " + std::to_string(records[i].num));
                return;
            }
        }
    }

    void ReadUiStrings() {
        auto table = ReadTsv(Shown(UiStringsFile), Shown(UiStringsFile), Diag());
        if (!table) return;
        _sources.uiStrings = ParseRecords<Language>(*table, Diag(), {"comment"});
        for (std::size_t i = 0; i < _sources.uiStrings.size(); ++i) {
            const int line = table->rows[i].line;
            const auto [it, added] = _sources.uiLines.emplace(_sources.uiStrings[i].num, line);
            if (!added) {
                Diag().Error(table->file, line,
                             "UI string " + std::to_string(_sources.uiStrings[i].num) +
                                 " is already defined on line " + std::to_string(it->second));
            }
        }
        const int comment = table->Column("comment");
        // A header error leaves no records, so the comments follow the records read.
        for (std::size_t i = 0; i < _sources.uiStrings.size() && comment >= 0; ++i) {
            _uiComments[_sources.uiStrings[i].num] =
                table->rows[i].cells[static_cast<std::size_t>(comment)];
        }
    }

    void ReadChapters() {
        for (int chapter = 1; chapter <= Tables::ChapterCount; ++chapter) {
            const std::string relative = ChaptersDir + "/" + ChapterFile(chapter) + ".chat";
            const auto text = ReadTextFile((_dir / relative).string());
            if (!text) {
                Diag().Error(Shown(relative), 0, "cannot read the chat script");
                continue;
            }
            auto script = ParseChatScript(*text, Shown(relative), Diag());
            if (!script) continue;
            if (script->chapter != chapter) {
                Diag().Error(Shown(relative), script->chapterLine,
                             "the file says chapter " + std::to_string(script->chapter) +
                                 " but is the script of chapter " + std::to_string(chapter));
                continue;
            }
            _sources.chapters.push_back(std::move(*script));
        }
    }

    // The source line of record i of a catalogue.
    int Line(const std::string& catalogue, std::size_t i) const {
        const auto it = _sources.rowLines.find(catalogue);
        return it != _sources.rowLines.end() && i < it->second.size() ? it->second[i] : 0;
    }

    bool HasUi(std::int32_t code) const { return _sources.uiLines.contains(code); }

    void NeedUi(const std::string& file, int line, std::int32_t code, const std::string& what) {
        if (!HasUi(code)) {
            Diag().Error(file, line,
                         what + " " + std::to_string(code) + " is not a UI string (" +
                             Shown(UiStringsFile) + ")");
        }
    }

    void CheckReferences() {
        std::set<std::int32_t> nodes, ends, sources, characters;
        for (const auto& chapter : _sources.chapters) {
            for (const auto& n : chapter.nodes) nodes.insert(n.node.num);
        }
        for (const auto& e : _sources.ends) ends.insert(e.num);
        for (const auto& s : _sources.sources) sources.insert(s.Num);
        for (const auto& c : _sources.characters) characters.insert(c.num);
        for (const auto& chapter : _sources.chapters) CheckChapter(chapter, nodes, ends, sources);

        const std::string cat = Shown(CataloguesDir);
        for (std::size_t i = 0; i < _sources.characters.size(); ++i) {
            const auto& c = _sources.characters[i];
            const int line = Line("Character", i);
            const std::string file = cat + "/Character.tsv";
            NeedUi(file, line, c.nameCode, "character " + std::to_string(c.num) + ": nameCode");
            NeedUi(file, line, c.informationCode,
                   "character " + std::to_string(c.num) + ": informationCode");
            for (std::int32_t image : {c.profileImageCode, c.wallpaperImageCode}) {
                if (!sources.contains(image)) {
                    Diag().Error(file, line,
                                 "character " + std::to_string(c.num) + ": picture " +
                                     std::to_string(image) + " is not in SourceList");
                }
            }
        }
        for (std::size_t i = 0; i < _sources.characterList.size(); ++i) {
            const auto& row = _sources.characterList[i];
            if (!characters.contains(row.num)) {
                Diag().Error(cat + "/CharacterList.tsv", Line("CharacterList", i),
                             "row " + std::to_string(row.num) + " names no character");
            }
        }
        auto needNode = [&](const std::string& file, int line, std::int32_t id,
                            const std::string& what) {
            if (!nodes.contains(id)) {
                Diag().Error(file, line, what + " " + std::to_string(id) + " is not a chat node");
            }
        };
        for (std::size_t i = 0; i < _sources.ends.size(); ++i) {
            const auto& e = _sources.ends[i];
            const int line = Line("End", i);
            const std::string file = cat + "/End.tsv";
            NeedUi(file, line, e.num, "ending title");
            NeedUi(file, line, e.subtitleCode,
                   "ending " + std::to_string(e.num) + ": subtitleCode");
            needNode(file, line, e.resetID, "ending " + std::to_string(e.num) + ": resetID");
        }
        for (std::size_t i = 0; i < _sources.achievements.size(); ++i) {
            NeedUi(cat + "/Achievement.tsv", Line("Achievement", i), _sources.achievements[i].num,
                   "achievement title");
        }
        for (std::size_t i = 0; i < _sources.histories.size(); ++i) {
            const auto& h = _sources.histories[i];
            const int line = Line("History", i);
            NeedUi(cat + "/History.tsv", line, h.num, "history title");
            NeedUi(cat + "/History.tsv", line, h.informationCode,
                   "history " + std::to_string(h.num) + ": informationCode");
        }
        for (std::size_t i = 0; i < _sources.prologues.size(); ++i) {
            const auto& p = _sources.prologues[i];
            const int line = Line("Prologue", i);
            const std::string file = cat + "/Prologue.tsv";
            needNode(file, line, p.num, "prologue");
            NeedUi(file, line, p.titleCode, "prologue " + std::to_string(p.num) + ": titleCode");
            NeedUi(file, line, p.subtitleCode,
                   "prologue " + std::to_string(p.num) + ": subtitleCode");
        }
        for (std::size_t i = 0; i < _sources.timeline.size(); ++i) {
            const auto& t = _sources.timeline[i];
            const int line = Line("Timeline", i);
            const std::string file = cat + "/Timeline.tsv";
            const std::string cell = "timeline cell " + std::to_string(t.num);
            needNode(file, line, t.id, cell + ": id");
            NeedUi(file, line, t.chapterCode, cell + ": chapterCode");
            NeedUi(file, line, t.titleCode, cell + ": titleCode");
        }
        for (std::size_t i = 0; i < _sources.routes.size(); ++i) {
            const auto& r = _sources.routes[i];
            for (std::int32_t checkpoint : r.checkpointCodes) {
                needNode(cat + "/Route.tsv", Line("Route", i), checkpoint,
                         "route " + std::to_string(r.num) + ": checkpoint");
            }
        }
    }

    void CheckChapter(const ChapterScript& chapter, const std::set<std::int32_t>& nodes,
                      const std::set<std::int32_t>& ends, const std::set<std::int32_t>& sources) {
        for (const auto& n : chapter.nodes) {
            for (std::uint32_t link : n.node.nextIndices) {
                if (link != 0 && !nodes.contains(static_cast<std::int32_t>(link))) {
                    Diag().Error(chapter.file, n.line,
                                 "node " + std::to_string(n.node.num) + " links to " +
                                     std::to_string(link) + ", which is no node");
                }
            }
            if (n.node.nameCode != 0) NeedUi(chapter.file, n.line, n.node.nameCode, "speaker name");
            if (n.node.thumbnail != 0 && !sources.contains(n.node.thumbnail)) {
                Diag().Error(
                    chapter.file, n.line,
                    "thumbnail " + std::to_string(n.node.thumbnail) + " is not in SourceList");
            }
            const std::pair<std::int32_t, const std::string*> slots[] = {
                {n.node.command1, &n.node.value1},
                {n.node.command2, &n.node.value2},
                {n.node.command3, &n.node.value3},
                {n.node.command4, &n.node.value4}};
            const std::int32_t params[] = {n.node.param1, n.node.param2, n.node.param3,
                                           n.node.param4};
            for (int s = 0; s < 4; ++s) {
                const auto command = static_cast<Tag::Command>(slots[s].first);
                const auto param = static_cast<Tag::Parameter>(params[s]);
                const bool ending = param == Tag::Parameter::End ||
                                    param == Tag::Parameter::Dream ||
                                    param == Tag::Parameter::Death;
                if (command == Tag::Command::Show && ending) {
                    const auto number = ParseInt32(Trim(*slots[s].second));
                    if (number && !ends.contains(*number)) {
                        Diag().Error(chapter.file, n.line,
                                     "Show " +
                                         std::string(Tag::Name(Tag::ParameterNames, params[s])) +
                                         " " + std::to_string(*number) + ": no such End record");
                    }
                }
            }
        }
    }

    std::vector<SourceText> ChapterTexts(const ChapterScript& chapter) const {
        std::vector<SourceText> texts;
        for (const auto& n : chapter.nodes) {
            if (!n.translatable || n.text.empty()) continue;
            const std::string file = ChaptersDir + "/" + ChapterFile(chapter.chapter) + ".chat";
            texts.push_back({std::to_string(n.node.num), n.text, n.answers,
                             file + ":" + std::to_string(n.line)});
        }
        return texts;
    }

    std::vector<SourceText> UiTexts() const {
        std::vector<SourceText> texts;
        for (const auto& s : _sources.uiStrings) {
            if (s.content.empty()) continue;
            texts.push_back({std::to_string(s.num), s.content, 0,
                             UiStringsFile + ":" + std::to_string(_sources.uiLines.at(s.num))});
        }
        return texts;
    }

    static std::string UiComment(const std::map<std::int32_t, std::string>& comments,
                                 const std::string& context) {
        const auto it = comments.find(std::stoi(context));
        return it == comments.end() ? "" : it->second;
    }

    void AddTemplate(const std::string& name, const std::string& title,
                     const std::vector<SourceText>& texts, bool ui) {
        std::vector<PoEntry> entries;
        for (const SourceText& t : texts) {
            PoEntry entry;
            entry.context = t.context;
            entry.id = t.text;
            entry.reference = t.reference;
            if (t.answers > 0) {
                entry.comment =
                    std::to_string(t.answers) + " answers separated by \"/\"; keep the \"/\"";
            } else if (ui) {
                entry.comment = UiComment(_uiComments, t.context);
            }
            entries.push_back(std::move(entry));
        }
        _result.templates[name] = WritePot(title, entries);
    }

    void MakeTemplates() {
        for (const auto& chapter : _sources.chapters) {
            AddTemplate(ChapterFile(chapter.chapter) + ".pot",
                        "Lanternfall chat texts, chapter " + std::to_string(chapter.chapter) +
                            ", keyed by chat id.",
                        ChapterTexts(chapter), false);
        }
        AddTemplate("ui.pot", "Lanternfall user-interface strings, keyed by string code.",
                    UiTexts(), true);
    }

    // The texts of one language for one source file: translated where the PO file has an
    // up-to-date entry, English otherwise. Missing and outdated entries are reported.
    std::map<std::string, std::string> Translate(Languages language, const std::string& base,
                                                 const std::vector<SourceText>& texts) {
        std::map<std::string, std::string> out;
        for (const SourceText& t : texts) out[t.context] = t.text;
        const std::string code(Corvane::Data::LanguageCode(language));
        if (language == Corvane::Data::BaseLanguage) return out;
        const std::string relative = TranslationsDir + "/" + code + "/" + base + ".po";
        if (!fs::exists(_dir / relative)) {
            _untranslated[code].push_back(base);
            return out;
        }
        const std::string file = Shown(relative);
        auto po = ReadPo(file, file, Diag());
        if (!po) return out;
        std::map<std::string, const PoEntry*> entries;
        for (const PoEntry& entry : po->entries) {
            if (!entries.emplace(entry.context, &entry).second) {
                Diag().Error(file, entry.line, "msgctxt \"" + entry.context + "\" appears twice");
            }
        }
        std::vector<std::string> missing;
        for (const SourceText& t : texts) {
            const auto it = entries.find(t.context);
            if (it == entries.end() || it->second->str.empty() || it->second->fuzzy) {
                missing.push_back(t.context);
                continue;
            }
            const PoEntry& entry = *it->second;
            if (entry.id != t.text) {
                Diag().Warning(file, entry.line,
                               "outdated: \"" + entry.context +
                                   "\" was translated from an older English text; using English");
                continue;
            }
            if (base != "ui" && entry.str.find('\n') != std::string::npos) {
                Diag().Warning(file, entry.line,
                               "\"" + entry.context +
                                   "\": the chat drops line feeds from its texts; write a line "
                                   "break as ';'");
            }
            if (t.answers > 0 && static_cast<int>(Split(entry.str, '/').size()) != t.answers) {
                Diag().Warning(file, entry.line,
                               "\"" + entry.context + "\" needs " + std::to_string(t.answers) +
                                   " answers separated by \"/\"; using English");
                continue;
            }
            out[t.context] = entry.str;
        }
        for (const PoEntry& entry : po->entries) {
            if (!out.contains(entry.context)) {
                Diag().Warning(file, entry.line,
                               "obsolete: \"" + entry.context + "\" is no longer in the source");
            }
        }
        if (!missing.empty()) {
            std::string list;
            for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
                list += (i ? ", " : "") + missing[i];
            if (missing.size() > 5) list += ", ...";
            Diag().Warning(file, 0,
                           std::to_string(missing.size()) + " of " + std::to_string(texts.size()) +
                               " texts untranslated (" + list + "); using English");
        }
        return out;
    }

    template <class R>
    void Emit(const std::string& table, const std::vector<R>& records) {
        Tables::BinaryWriter writer;
        for (const R& record : records) Tables::WriteRecord(record, writer);
        _result.tables[table] = writer.Take();
        _result.records += records.size();
    }

    void EmitCatalogues() {
        Emit("Achievement", _sources.achievements);
        Emit("Character", _sources.characters);
        Emit("CharacterList", _sources.characterList);
        Emit("Credit", _sources.credits);
        Emit("End", _sources.ends);
        Emit("History", _sources.histories);
        Emit("PR", _sources.parameters);
        Emit("Prologue", _sources.prologues);
        Emit("Route", _sources.routes);
        Emit("SourceList", _sources.sources);
        Emit("Timeline", _sources.timeline);
    }

    void EmitLanguages() {
        const auto texts = UiTexts();
        for (Languages language : Corvane::Data::TableLanguages) {
            const auto translated = Translate(language, "ui", texts);
            std::vector<Language> records = _sources.uiStrings;
            for (Language& record : records) {
                const auto it = translated.find(std::to_string(record.num));
                if (it != translated.end()) record.content = it->second;
            }
            Emit(Tables::LanguageTableName(language), records);
        }
    }

    void EmitChapters() {
        for (const auto& chapter : _sources.chapters) {
            std::vector<ChatData> nodes;
            for (const auto& n : chapter.nodes) nodes.push_back(n.node);
            Emit(Tables::ChatDataTableName(chapter.chapter), nodes);
            const auto texts = ChapterTexts(chapter);
            for (Languages language : Corvane::Data::TableLanguages) {
                const auto translated = Translate(language, ChapterFile(chapter.chapter), texts);
                std::vector<ChatLanguage> records;
                for (const auto& n : chapter.nodes) {
                    ChatLanguage record;
                    record.num = n.node.num;
                    const auto it = translated.find(std::to_string(n.node.num));
                    record.content = it != translated.end() ? it->second : n.text;
                    records.push_back(std::move(record));
                }
                Emit(Tables::ChatTableName(chapter.chapter, language), records);
            }
        }
    }

    void ReportUntranslated() {
        for (const auto& [code, files] : _untranslated) {
            std::string list;
            for (const auto& f : files) list += (list.empty() ? "" : ", ") + f;
            Diag().Warning(Shown(TranslationsDir + "/" + code), 0,
                           "no translation files (" + list + "); these tables use English");
        }
        _untranslated.clear();
    }

    fs::path _dir;
    bool _strict;
    Sources _sources;
    std::map<std::int32_t, std::string> _uiComments;
    std::map<std::string, std::vector<std::string>> _untranslated;
    CompileResult _result;
};

bool WriteIfChanged(const fs::path& path, std::string_view bytes, std::string& error) {
    if (const auto existing = ReadTextFile(path.string()); existing && *existing == bytes)
        return true;
    // Several build folders may compile the same content at once (the templates go to the
    // shared source tree), so each writer has its own temporary file.
    const fs::path temporary = path.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

CompileResult Compile(const std::filesystem::path& contentDir, bool strict) {
    return Compilation(contentDir, strict).Run();
}

bool WriteOutputs(const CompileResult& result, const std::filesystem::path& outDir,
                  const std::filesystem::path& potDir, std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    for (const auto& [name, bytes] : result.tables) {
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!WriteIfChanged(outDir / (name + ".bytes"), view, error)) return false;
    }
    if (potDir.empty()) return true;
    fs::create_directories(potDir, ec);
    for (const auto& [name, text] : result.templates) {
        if (!WriteIfChanged(potDir / name, text, error)) return false;
    }
    return true;
}

}  // namespace TableCompiler
