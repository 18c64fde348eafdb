#pragma once
// The last stage: puts a compiled result on disk, touching only files whose bytes change, so
// that the build's timestamps follow real changes.
#include <filesystem>
#include <string>

#include "tablec/CompileResult.h"

namespace TableCompiler {

// Writes each table as <outDir>/<name>.bytes and each template into potDir (when given).
// False (with a message) on a write failure.
bool WriteOutputs(const CompileResult& result, const std::filesystem::path& outDir,
                  const std::filesystem::path& potDir, std::string& error);

}  // namespace TableCompiler
