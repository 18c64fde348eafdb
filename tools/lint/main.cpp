// lanternfall-lint: every problem of a story that a player would meet, with the file and the
// line to fix it at. Exit 1 when there are errors (warnings do not fail), 2 on a bad argument.
#include <cstdio>
#include <exception>
#include <string>

#include "lint/Lint.h"

namespace {

// The two folder macros must be string literals, as they are joined to the neighbouring text when
// compiled.
const char* const Usage =
    "usage: lanternfall-lint [--content DIR | --assets DIR] [--lang CODE...] [--format text|json]\n"
    "  --content DIR   the content folder to lint (default: " LF_DEFAULT_CONTENT_DIR
    ")\n"
    "                  texts are measured with the fonts and layout of " LF_DEFAULT_ASSETS_DIR
    "\n"
    "  --assets DIR    lint the table files of built assets instead, with their own fonts\n"
    "                  and layout\n"
    "  --lang CODE...  check the texts of these languages (KOR JPN ...; ENG always); default:\n"
    "                  every language with translations (with tables, for --assets)\n"
    "  --format FORM   text (default) or json\n";

// Writes to stderr, so that stdout carries nothing but the report, and gives the exit code for
// main to return.
int Bad(const std::string& what) {
    std::fprintf(stderr, "lanternfall-lint: %s\n%s", what.c_str(), Usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    StoryLint::Options options;
    options.content = LF_DEFAULT_CONTENT_DIR;
    options.layoutAssets = LF_DEFAULT_ASSETS_DIR;
    bool haveContent = false;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of its branches and ends as a
        // bad argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == "--content" && hasValue) {
            options.content = argv[++i];
            haveContent = true;
        } else if (arg == "--assets" && hasValue) {
            options.tables = argv[++i];
        } else if (arg == "--format" && hasValue) {
            const std::string format = argv[++i];
            if (format != "text" && format != "json") return Bad("unknown format '" + format + "'");
            json = format == "json";
        } else if (arg == "--lang") {
            // Starts from the languages given so far, so a second --lang adds to the first.
            std::vector<Corvane::Data::Languages> languages =
                options.languages.value_or(std::vector<Corvane::Data::Languages>{});
            // Takes codes up to the next argument that begins with two dashes. In '--lang KOR JPN
            // --format json' it takes KOR and JPN and leaves i on JPN, so the outer loop moves on
            // to --format.
            for (; i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0; ++i) {
                const std::string code = argv[i + 1];
                const auto language = Corvane::Data::LanguageFromCode(code);
                if (!language || !Corvane::Data::HasTables(*language))
                    return Bad("'" + code + "' is not a language the game has texts for");
                languages.push_back(*language);
            }
            if (languages.empty()) return Bad("--lang needs at least one language code");
            options.languages = std::move(languages);
        } else {
            return Bad("bad argument '" + arg + "'");
        }
    }
    // Only a --content given by hand conflicts with --assets; the default folder set above does
    // not count.
    if (haveContent && options.tables) return Bad("give --content or --assets, not both");
    try {
        const StoryLint::Report report = StoryLint::Lint(options);
        std::fputs((json ? report.Json() : report.Text()).c_str(), stdout);
        // Only errors decide the exit code; a report with warnings alone gives 0.
        return report.Errors() > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        // A run that breaks off also exits with 1, but prints no report, only the reason on
        // stderr.
        std::fprintf(stderr, "lanternfall-lint: %s\n", e.what());
        return 1;
    }
}
