#pragma once
// Texts for translators and from them: the translation templates (POT) made from the English
// of the sources, and each language's texts taken from its PO files, where an entry is
// missing, fuzzy or made from an older English text the English stands in, with a warning.
#include <map>
#include <string>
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
