#pragma once
// Translations are GNU gettext PO files: one entry per text, keyed by msgctxt (a chat id or
// a UI string code), with the English text as msgid. This reads what translators' tools
// write and writes the templates (POT) they start from.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Diagnostics.h"

namespace TableCompiler {

struct PoEntry {
    std::string context;
    std::string id;
    std::string str;
    bool fuzzy = false;
    int line = 0;           // where the entry starts (reading)
    std::string comment;    // "#." note for translators (writing)
    std::string reference;  // "#:" source position (writing)
};

struct PoFile {
    std::string file;
    std::vector<PoEntry> entries;  // without the header entry
};

std::optional<PoFile> ParsePo(std::string_view text, std::string file, Diagnostics& diagnostics);
std::optional<PoFile> ReadPo(const std::string& path, std::string file, Diagnostics& diagnostics);

// A template: the header, then every entry with an empty msgstr. `title` becomes the first
// comment line. The output depends on nothing but its arguments.
std::string WritePot(std::string_view title, const std::vector<PoEntry>& entries);

}  // namespace TableCompiler
