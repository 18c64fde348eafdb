#pragma once
// Texts for translators and from them: the translation templates (POT) made from the English
// of the sources, and each language's texts taken from its PO files, where an entry is
// missing, fuzzy or made from an older English text the English stands in, with a warning.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tablec/Diagnostics.h"
#include "tablec/Sources.h"
#include "tables/Languages.h"

namespace TableCompiler {

// One text to translate: its key (msgctxt), its English, and where it came from.
struct SourceText {
    std::string context;
    std::string text;
    int answers = 0;
    std::string reference;
};

std::vector<SourceText> ChapterTexts(const ChapterScript& chapter);
std::vector<SourceText> UiTexts(const UiStrings& strings);

// Template file name ("chapter1.pot", "ui.pot") to its text.
std::map<std::string, std::string> MakeTemplates(const Sources& sources);

// Where the text a table gets for one key comes from, and why: the translation, or the
// English standing in for a translation that is missing, fuzzy, outdated or unusable.
struct TranslatedText {
    enum class State {
        English,       // the base language, or a language without a PO file
        Unchecked,     // the source had errors, so its texts were not compared
        Translated,    // the PO entry's text
        Missing,       // no entry, or an empty msgstr
        Fuzzy,         // the entry is marked fuzzy
        Outdated,      // the entry's msgid is not the English text any more
        WrongAnswers,  // a choice's translation with another number of answers
    };
    std::string text;  // what the table holds
    State state = State::English;
    int line = 0;             // the PO entry's line; 0 when there is no entry
    std::string translation;  // the entry's msgstr, used or not; empty without an entry
};

// One language's texts of one source, with the PO file they came from.
struct Translation {
    std::string file;                             // the PO file as messages show it
    bool hasFile = false;                         // the file exists (it may still not parse)
    std::map<std::string, TranslatedText> texts;  // by key
    std::vector<std::pair<std::string, int>> obsoleteEntries;  // key and line
};

class Translator {
public:
    Translator(const Sources& sources, Diagnostics& diagnostics)
        : _sources(sources), _diagnostics(diagnostics) {}

    // The texts of one language for one source (`base` is "ui" or "chapterN"), by key. When
    // the source had errors (`sourceComplete` false) its texts may be missing, so the PO file
    // is only read for its own errors, not compared.
    std::map<std::string, std::string> Translate(Corvane::Data::Languages language,
                                                 const std::string& base,
                                                 const std::vector<SourceText>& texts,
                                                 bool sourceComplete = true);
    // The same, with where each text came from and why (the translations' source map).
    Translation TranslateTexts(Corvane::Data::Languages language, const std::string& base,
                               const std::vector<SourceText>& texts, bool sourceComplete = true);

    // One warning per language that has no translation files at all.
    void ReportUntranslated();

private:
    void Report(const std::string& file, const std::vector<std::string>& missing,
                std::size_t total);

    const Sources& _sources;
    Diagnostics& _diagnostics;
    std::map<std::string, std::vector<std::string>> _untranslated;
};

}  // namespace TableCompiler
