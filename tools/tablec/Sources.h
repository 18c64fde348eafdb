#pragma once
// Everything the compiler reads from a content folder, as read: the catalogues, the UI
// strings and the chat scripts. The stages after reading (checking, translating, writing)
// work on this and touch no source file except the translations.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tablec/CatalogueSet.h"
#include "tablec/ChatScript.h"
#include "tablec/ResourceNames.h"

namespace TableCompiler {

// Where each kind of source lives below the content folder.
inline const std::string CataloguesDir = "catalogues";
inline const std::string ChaptersDir = "chapters";
inline const std::string TranslationsDir = "translations";
inline const std::string UiStringsFile = "ui/strings.tsv";
inline const std::string TransitionPresetsFile = "Layout/TransitionPresets.json";

// "chapter3": the base name of a chapter's script and of its translation files.
inline std::string ChapterFile(int chapter) {
    return "chapter" + std::to_string(chapter);
}

struct UiStrings : Catalogue<Language> {
    std::map<std::int32_t, int> lineOf;  // string code to its source line
    std::map<std::int32_t, std::string> comments;
};

struct Sources {
    std::filesystem::path dir;
    Catalogues catalogues;
    UiStrings uiStrings;
    std::vector<ChapterScript> chapters;
    ResourceNames resources;
    // How many fade presets `Transite` can name; unknown when their file does not parse.
    int transitionPresets = 0;
    bool transitionPresetsKnown = true;

    // A path below the content folder as messages show it.
    std::string Shown(const std::string& relative) const { return (dir / relative).string(); }
};

}  // namespace TableCompiler
