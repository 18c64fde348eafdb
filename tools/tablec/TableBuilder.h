#pragma once
// The third stage of compiling: turns the sources into the bytes of every table file, each
// language's texts taken through its translations.
#include "tablec/CompileResult.h"
#include "tablec/Sources.h"
#include "tablec/Translation.h"

namespace TableCompiler {

void BuildTables(const Sources& sources, Translator& translator, CompileResult& result);

}  // namespace TableCompiler
