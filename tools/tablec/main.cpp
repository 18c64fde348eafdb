// lanternfall-tablec: compiles content/ into the game's table files and the translation
// templates. Run by the build; a writer runs it by hand with --strict to see what is left.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Compiler.h"

namespace {

// Goes to stdout for --help and to stderr when the command line is wrong.
const char* const Usage =
    "usage: lanternfall-tablec --content DIR --out DIR [--pot-dir DIR] [--media DIR]...\n"
    "                          [--strict] [--strict-lang CODE]... [--quiet]\n"
    "  --content DIR   the content folder (chapters/, catalogues/, ui/, translations/)\n"
    "  --out DIR       where the table files (*.bytes) are written\n"
    "  --pot-dir DIR   where the translation templates (*.pot) are written\n"
    "  --media DIR     another content folder whose pictures, sounds, clips and transition\n"
    "                  presets the game will have too (a test story played with the game's)\n"
    "  --strict        fail on any warning (missing or outdated translations included)\n"
    "  --strict-lang CODE  like --strict, but of the translations only those of CODE count\n"
    "                  (repeatable; English always counts): the languages a release promises\n"
    "  --quiet         print only warnings and errors\n";

// The language a diagnostic is about, from its file under translations/<CODE>; empty when it
// is about the English sources.
std::string_view LanguageOf(std::string_view line) {
    // The code is whatever follows the first "translations/" in the line: "translations/de/ui.po"
    // gives "de". A colon ends it as well, for a line that names the language's folder itself, and
    // with neither mark the whole rest is taken.
    constexpr std::string_view Folder = "translations/";
    const std::size_t at = line.find(Folder);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = line.substr(at + Folder.size());
    return rest.substr(0, rest.find_first_of("/:"));
}

// Under --strict-lang, a warning fails the run unless it is about a translation outside the
// languages named.
bool CountsUnderStrict(std::string_view line, const std::vector<std::string>& languages) {
    const std::string_view language = LanguageOf(line);
    // Lines about the English sources count whatever languages are named, and "templates" is a
    // folder beside the languages, not a language code.
    if (language.empty() || language == "templates") return true;
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace

// Runs in a fixed order: read the arguments, compile, apply the strict languages, print the
// messages, and write only if the result is still ok. The exit code is 0 for success or --help, 1
// when compiling or writing failed, and 2 for a wrong command line.
int main(int argc, char** argv) {
    std::string content, out, potDir, media, language;
    std::vector<std::filesystem::path> mediaDirs;
    std::vector<std::string> strictLanguages;
    bool strict = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it as an option. It returns false when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        // --media and --strict-lang read their value inside the condition. Without one the
        // condition is false, the chain runs down to the last else, and ok ends up false. Given
        // again, these two add to their lists, while a second --content, --out or --pot-dir
        // replaces the first.
        if (arg == "--content")
            ok = value(content);
        else if (arg == "--out")
            ok = value(out);
        else if (arg == "--pot-dir")
            ok = value(potDir);
        else if (arg == "--media" && (ok = value(media)))
            mediaDirs.emplace_back(media);
        else if (arg == "--strict")
            strict = true;
        else if (arg == "--strict-lang" && (ok = value(language)))
            strictLanguages.push_back(language);
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--help")
            return std::fputs(Usage, stdout), 0;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "lanternfall-tablec: bad argument '%s'\n%s", arg.c_str(), Usage);
            return 2;
        }
    }
    // Checked after the loop, so the options may come in any order. The template folder may stay
    // empty, the other two may not.
    if (content.empty() || out.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    auto result = TableCompiler::Compile(content, strict, mediaDirs);
    // With --strict this step is skipped: Compile was given the flag, and it asks for more than a
    // list of languages does.
    if (!strict && !strictLanguages.empty()) {
        const auto& warnings = result.diagnostics.Warnings();
        if (std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
                return CountsUnderStrict(line, strictLanguages);
            })) {
            // The filter can only turn a good result into a failed one; a failure from Compile
            // stands. It must run before the test of result.ok below, or the files would be
            // written despite a warning that counts.
            result.ok = false;
        }
    }
    // Warnings and errors are printed even with --quiet. The errors come last, right above the
    // summary of a failed run.
    for (const auto& line : result.diagnostics.Warnings())
        std::fprintf(stderr, "%s\n", line.c_str());
    for (const auto& line : result.diagnostics.Errors()) std::fprintf(stderr, "%s\n", line.c_str());
    if (!result.ok) {
        std::fprintf(stderr,
                     "lanternfall-tablec: %zu error(s), %zu warning(s)%s; nothing written\n",
                     result.diagnostics.Errors().size(), result.diagnostics.Warnings().size(),
                     strict ? " (--strict)" : (strictLanguages.empty() ? "" : " (--strict-lang)"));
        return 1;
    }
    std::string error;
    // Reached only with a good result, so a failed compile leaves earlier output files as they
    // were. potDir is empty here when --pot-dir was not given.
    if (!TableCompiler::WriteOutputs(result, out, potDir, error)) {
        std::fprintf(stderr, "lanternfall-tablec: %s\n", error.c_str());
        return 1;
    }
    if (!quiet) {
        std::printf("lanternfall-tablec: %zu tables, %zu records, %zu templates\n",
                    result.tables.size(), result.records, result.templates.size());
    }
    return 0;
}
