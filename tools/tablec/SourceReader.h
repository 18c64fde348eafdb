#pragma once
// The first stage of compiling: reads every source of a content folder (catalogues, UI
// strings, chat scripts) and reports what is malformed within a file: syntax, field values,
// record numbers given twice or out of order.
#include <filesystem>
#include <vector>

#include "tablec/Diagnostics.h"
#include "tablec/Sources.h"

namespace TableCompiler {

// mediaDirs: further content folders whose pictures, sounds, clips and transition presets the
// game will have beside this folder's own (a test story played against the game's media).
Sources ReadSources(const std::filesystem::path& contentDir, Diagnostics& diagnostics,
                    const std::vector<std::filesystem::path>& mediaDirs = {});

}  // namespace TableCompiler
