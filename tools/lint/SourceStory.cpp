/*
 * Builds the story from the content folder's sources and their translations, with a file and line
 * for what later checks report. The sources are read and their references checked first; then each
 * chapter's nodes are made, and the translations are matched to them by node number. Interface
 * strings are checked for translation but not stored in the story. Errors found on the way go to
 * the report and do not stop the reading, so one run shows as much as it can.
 */
#include "lint/SourceStory.h"

#include <algorithm>
#include <system_error>

#include "tablec/ReferenceCheck.h"
#include "tablec/SourceReader.h"
#include "tablec/Translation.h"

namespace StoryLint {
namespace {

using TableCompiler::ChapterScript;
using TableCompiler::Diagnostics;
using TableCompiler::Sources;
using TableCompiler::SourceText;
using TableCompiler::TranslatedText;
using TableCompiler::Translation;
using State = TranslatedText::State;

void AddDiagnostics(const Diagnostics& diagnostics, const std::string& rule, Report& report,
                    bool warnings = true) {
    // With warnings off, errors still go through.
    for (const auto& d : diagnostics.Entries()) {
        if (!d.error && !warnings) continue;
        report.Add(d.error ? Severity::Error : Severity::Warning, rule, {d.file, d.line},
                   d.message);
    }
}

std::vector<Languages> TranslatedLanguages(const Sources& sources) {
    std::vector<Languages> languages{Corvane::Data::BaseLanguage};
    for (Languages language : Corvane::Data::TableLanguages) {
        if (language == Corvane::Data::BaseLanguage) continue;
        std::error_code ec;
        const auto dir = sources.dir / TableCompiler::TranslationsDir /
                         std::string(Corvane::Data::LanguageCode(language));
        // With an error code, is_directory answers false for a folder that is missing or cannot be
        // read, where the other form could throw.
        if (std::filesystem::is_directory(dir, ec)) languages.push_back(language);
    }
    return languages;
}

std::vector<Languages> WithBaseFirst(std::vector<Languages> languages) {
    // Removing before inserting leaves the base language in the list exactly once, even if it was
    // given twice or not at all: French, base, German becomes base, French, German. The others
    // keep their order.
    languages.erase(std::remove(languages.begin(), languages.end(), Corvane::Data::BaseLanguage),
                    languages.end());
    languages.insert(languages.begin(), Corvane::Data::BaseLanguage);
    return languages;
}

// Good for one Read, which moves the story out. It holds the sources and the report by reference,
// so both must outlive it.
class SourceStoryReader {
public:
    SourceStoryReader(const Sources& sources, Report& report, std::vector<Languages> languages)
        : _sources(sources), _report(report), _translator(sources, _translating) {
        _story.languages = std::move(languages);
    }

    Story Read() {
        for (const ChapterScript& chapter : _sources.chapters) ReadChapter(chapter);
        ReadUiStrings();
        ReadCatalogues();
        // The PO files' own errors (syntax, a key given twice); their warnings are the lint's
        // own findings above, one a text.
        AddDiagnostics(_translating, "translation", _report, false);
        // Indexing waits until the chapters and catalogues are all in place.
        _story.Index();
        return std::move(_story);
    }

private:
    void ReadChapter(const ChapterScript& script) {
        StoryChapter chapter;
        chapter.chapter = script.chapter;
        chapter.file = script.file;
        // An incomplete chapter stays in the story, so its nodes can be found, but the layout
        // checks pass over it.
        chapter.checked = script.complete;
        for (const auto& n : script.nodes) chapter.nodes.push_back(NodeOf(script, n));
        const auto texts = TableCompiler::ChapterTexts(script);
        const std::string base = TableCompiler::ChapterFile(script.chapter);
        for (Languages language : _story.languages) {
            if (language == Corvane::Data::BaseLanguage) continue;
            const Translation translation =
                _translator.TranslateTexts(language, base, texts, script.complete);
            // The lambda leads from a text's key back to its line in the script, for warnings that
            // name the source.
            ReportTranslation(translation, texts, "chapter " + std::to_string(script.chapter), true,
                              [&](const std::string& key) { return SourcePlace(script, key); });
            for (StoryNode& node : chapter.nodes) AddTranslation(node, language, translation);
        }
        _story.chapters.push_back(std::move(chapter));
    }

    StoryNode NodeOf(const ChapterScript& script, const TableCompiler::ScriptNode& n) const {
        StoryNode node;
        node.record = n.node;
        node.at = {script.file, n.line};
        // A slot without a line keeps the default place.
        for (std::size_t s = 0; s < 4; ++s)
            if (n.slotLines[s] > 0) node.slotAt[s] = {script.file, n.slotLines[s]};
        // A link without a line still gets an entry, with an empty file, so that linkAt stays in
        // step with linkLines.
        for (int line : n.linkLines) node.linkAt.push_back({line > 0 ? script.file : "", line});
        StoryText english{n.text, node.at, true, {}};
        for (int line : n.answerLines) english.answerAt.push_back({script.file, line});
        // A node whose text is not translatable gets no base text, so there is nothing of it to
        // measure.
        if (n.translatable) node.texts[Corvane::Data::BaseLanguage] = std::move(english);
        return node;
    }

    static Place SourcePlace(const ChapterScript& script, const std::string& key) {
        for (const auto& n : script.nodes)
            if (std::to_string(n.node.num) == key) return {script.file, n.line};
        return {script.file, 0};
    }

    // A translation the table holds is checked and measured; one whose answers do not fit the
    // choice is checked only (the table holds the English).
    static void AddTranslation(StoryNode& node, Languages language, const Translation& t) {
        const auto it = t.texts.find(std::to_string(node.record.num));
        if (it == t.texts.end()) return;
        const TranslatedText& text = it->second;
        const Place at{t.file, text.line};
        // The other states add no text, so in this language the layout checks have nothing to
        // count or measure for the node.
        if (text.state == State::Translated)
            node.texts[language] = {text.text, at, true, {}};
        else if (text.state == State::WrongAnswers)
            node.texts[language] = {text.translation, at, false, {}};
    }

    template <class SourceOf>
    void ReportTranslation(const Translation& t, const std::vector<SourceText>& texts,
                           const std::string& what, bool chat, SourceOf sourceOf) {
        // A missing file gives one warning in all, not one for every text in it.
        if (!t.hasFile) {
            _report.Warning("translation", {t.file, 0},
                            "there is no translation of " + what + ": it is shown in English");
            return;
        }
        // Walks the source texts rather than the translations, so warnings are found in the order
        // of the source; a text without an entry is passed over.
        for (const SourceText& source : texts) {
            const auto it = t.texts.find(source.context);
            if (it == t.texts.end()) continue;
            const TranslatedText& text = it->second;
            const Place at{t.file, text.line};
            switch (text.state) {
                case State::Missing: {
                    const Place from = sourceOf(source.context);
                    _report.Warning("translation", at,
                                    "\"" + source.context + "\" is not translated (" + from.file +
                                        ":" + std::to_string(from.line) + "): shown in English");
                    break;
                }
                case State::Fuzzy:
                    _report.Warning("translation", at,
                                    "\"" + source.context +
                                        "\" is marked fuzzy: shown in English until it is checked");
                    break;
                case State::Outdated:
                    _report.Warning("translation", at,
                                    "\"" + source.context +
                                        "\" was translated from an older English text: shown in "
                                        "English");
                    break;
                case State::Translated:
                    // Only chat texts are looked at here; interface strings may hold line feeds
                    // without a warning.
                    if (chat && text.text.find('\n') != std::string::npos) {
                        _report.Warning("translation", at,
                                        "\"" + source.context +
                                            "\": the chat drops line feeds; write a line break "
                                            "as ';'");
                    }
                    break;
                // WrongAnswers ends up here without a warning: AddTranslation stores such a text
                // as not shown, and the check of answers against buttons reports it.
                default:
                    break;
            }
        }
        // These keys have no source text, so the loop above cannot meet them; they are reported at
        // their own line in the translation.
        for (const auto& [key, line] : t.obsoleteEntries) {
            _report.Warning("translation", {t.file, line},
                            "\"" + key + "\" is no longer in the source");
        }
    }

    void ReadUiStrings() {
        const auto texts = TableCompiler::UiTexts(_sources.uiStrings);
        const std::string file = _sources.Shown(TableCompiler::UiStringsFile);
        for (Languages language : _story.languages) {
            if (language == Corvane::Data::BaseLanguage) continue;
            const Translation translation =
                _translator.TranslateTexts(language, "ui", texts, _sources.uiStrings.complete);
            ReportTranslation(
                translation, texts, "the interface strings", false,
                [&](const std::string& key) -> Place {
                    const auto it = _sources.uiStrings.lineOf.find(std::stoi(key));
                    return {file, it == _sources.uiStrings.lineOf.end() ? 0 : it->second};
                });
        }
    }

    template <class R>
    static std::vector<Placed<R>> PlacedRecords(const TableCompiler::Catalogue<R>& catalogue) {
        std::vector<Placed<R>> out;
        // Records and lines run in parallel: record i stands at lines[i], so there must be at
        // least as many lines as records.
        for (std::size_t i = 0; i < catalogue.records.size(); ++i)
            out.push_back({catalogue.records[i], {catalogue.file, catalogue.lines[i]}});
        return out;
    }

    void ReadCatalogues() {
        // RootsOf takes the nodes where play resumes from the ends, and the checkpoints from the
        // timeline.
        _story.ends = PlacedRecords(_sources.catalogues.Of<End>());
        _story.timeline = PlacedRecords(_sources.catalogues.Of<Timeline>());
        _story.prologues = PlacedRecords(_sources.catalogues.Of<Prologue>());
    }

    const Sources& _sources;
    Report& _report;
    // Must stay declared before _translator, which is handed it in the constructor: members are
    // built in the order of their declaration. It fills while texts are translated, so Read passes
    // it on only after the chapters and interface strings.
    Diagnostics _translating;
    TableCompiler::Translator _translator;
    Story _story;
};

}  // namespace

Story ReadSourceStory(const std::filesystem::path& contentDir,
                      const std::optional<std::vector<Languages>>& languages, Report& report) {
    Diagnostics reading;
    const Sources sources = TableCompiler::ReadSources(contentDir, reading);
    AddDiagnostics(reading, "source", report);
    // A list of its own lets these findings carry the rule "reference" instead of "source".
    Diagnostics references;
    TableCompiler::CheckReferences(sources, references);
    AddDiagnostics(references, "reference", report);
    // Without a choice of languages, those with a translation folder are taken. The base language
    // is put in front even if the caller left it out, so the English texts are always among those
    // measured.
    return SourceStoryReader(sources, report,
                             WithBaseFirst(languages.value_or(TranslatedLanguages(sources))))
        .Read();
}

}  // namespace StoryLint
