#pragma once
// What compiling a content folder gives: every table file's bytes, the translation templates
// and the messages, kept in memory so that nothing on disk changes before the whole result
// has been checked.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tablec/Diagnostics.h"

namespace TableCompiler {

struct CompileResult {
    // Table name (e.g. "Chat1KOR") to the bytes of its file.
    std::map<std::string, std::vector<std::uint8_t>> tables;
    // Template file name (e.g. "chapter1.pot") to its text.
    std::map<std::string, std::string> templates;
    Diagnostics diagnostics;
    std::size_t records = 0;
    // No error, and under strict no warning either.
    bool ok = false;
};

}  // namespace TableCompiler
