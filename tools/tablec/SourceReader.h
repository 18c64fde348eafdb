#pragma once
// The first stage of compiling: reads every source of a content folder (catalogues, UI
// strings, chat scripts) and reports what is malformed within a file: syntax, field values,
// record numbers given twice or out of order.
#include <filesystem>

#include "tablec/Diagnostics.h"
#include "tablec/Sources.h"

namespace TableCompiler {

Sources ReadSources(const std::filesystem::path& contentDir, Diagnostics& diagnostics);

}  // namespace TableCompiler
