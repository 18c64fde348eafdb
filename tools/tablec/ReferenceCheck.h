#pragma once
// The second stage of compiling: every number and name that a script or a catalogue uses
// must name something that exists. Each use that does not is reported with its file and line.
#include "tablec/Diagnostics.h"
#include "tablec/Sources.h"

namespace TableCompiler {

void CheckReferences(const Sources& sources, Diagnostics& diagnostics);

}  // namespace TableCompiler
