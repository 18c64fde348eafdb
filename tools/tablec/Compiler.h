#pragma once
// The content compiler: reads content/ (chat scripts, PO translations, TSV catalogues, UI
// strings) and makes every table file the game loads, plus the translation templates.
// Compiling is separate from writing, so the result can be checked before anything on
// disk changes, and the same sources always give the same bytes.
#include <cstdint>
#include <filesystem>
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

CompileResult Compile(const std::filesystem::path& contentDir, bool strict);

// Writes each table as <outDir>/<name>.bytes and each template into potDir (when given),
// touching only files whose bytes change. False (with a message) on a write failure.
bool WriteOutputs(const CompileResult& result, const std::filesystem::path& outDir,
                  const std::filesystem::path& potDir, std::string& error);

}  // namespace TableCompiler
