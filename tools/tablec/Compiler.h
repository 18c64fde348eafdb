#pragma once
// The content compiler: reads content/ (chat scripts, PO translations, TSV catalogues, UI
// strings) and makes every table file the game loads, plus the translation templates.
// It runs in stages, each in its own file: reading the sources (SourceReader), checking what
// they refer to (ReferenceCheck), turning them into tables through the translations
// (TableBuilder, Translation) and writing the result (OutputWriter). Compiling is separate
// from writing, so the result can be checked before anything on disk changes, and the same
// sources always give the same bytes.
#include <filesystem>

#include "tablec/CompileResult.h"
#include "tablec/OutputWriter.h"

namespace TableCompiler {

// mediaDirs: further content folders whose media count as present (see ReadSources).
CompileResult Compile(const std::filesystem::path& contentDir, bool strict,
                      const std::vector<std::filesystem::path>& mediaDirs = {});

}  // namespace TableCompiler
