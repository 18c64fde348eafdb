#include "tablec/Compiler.h"

#include "tablec/ReferenceCheck.h"
#include "tablec/SourceReader.h"
#include "tablec/TableBuilder.h"
#include "tablec/Translation.h"

namespace TableCompiler {

CompileResult Compile(const std::filesystem::path& contentDir, bool strict,
                      const std::vector<std::filesystem::path>& mediaDirs) {
    CompileResult result;
    Diagnostics& diagnostics = result.diagnostics;
    // Every stage runs whatever the one before it found, so that one run reports every
    // error there is; the output is dropped at the end when there were any.
    const Sources sources = ReadSources(contentDir, diagnostics, mediaDirs);
    CheckReferences(sources, diagnostics);
    result.templates = MakeTemplates(sources);
    Translator translator(sources, diagnostics);
    BuildTables(sources, translator, result);
    translator.ReportUntranslated();
    result.ok = !diagnostics.HasErrors() && !(strict && !diagnostics.Warnings().empty());
    if (!result.ok) {
        result.tables.clear();
        result.templates.clear();
    }
    return result;
}

}  // namespace TableCompiler
