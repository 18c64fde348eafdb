// lanternfall-graph: the story graph of a chapter, as Graphviz DOT or drawn as SVG, with the
// coverage of explorer runs when given. Exit 1 when the chapter or the coverage cannot be
// read, 2 on a bad argument.
#include <cstdio>
#include <exception>
#include <string>

#include "graph/DotProgram.h"
#include "graph/StoryGraph.h"
#include "story/Coverage.h"
#include "tablec/SourceReader.h"
#include "tablec/Text.h"

namespace {

// LF_DEFAULT_CONTENT_DIR must be a string literal, because it is joined to its neighbours at
// compile time.
const char* const Usage =
    "usage: lanternfall-graph CHAPTER [--content DIR] [--format dot|svg] [--coverage FILE]\n"
    "  CHAPTER          1 to 7\n"
    "  --content DIR    the content folder (default: " LF_DEFAULT_CONTENT_DIR
    ")\n"
    "  --format FORM    dot (default) or svg (drawn by Graphviz's dot)\n"
    "  --coverage FILE  what explorer runs reached: drawn solid, the rest dashed\n";

// Returns the exit status for bad arguments, so that main can report and leave in one statement.
int Bad(const std::string& what) {
    std::fprintf(stderr, "lanternfall-graph: %s\n%s", what.c_str(), Usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = LF_DEFAULT_CONTENT_DIR, format = "dot", coveragePath;
    // 0 stands for "not given yet", which is free because valid chapters start at 1. A second
    // plain argument therefore falls through to the "bad argument" case.
    int chapter = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches none of its branches and ends as a
        // bad argument: "--format" alone gives "bad argument '--format'".
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == "--content" && hasValue) {
            content = argv[++i];
        } else if (arg == "--format" && hasValue) {
            format = argv[++i];
            if (format != "dot" && format != "svg") return Bad("unknown format '" + format + "'");
        } else if (arg == "--coverage" && hasValue) {
            coveragePath = argv[++i];
        } else if (chapter == 0 && !arg.starts_with("--")) {
            const auto number = TableCompiler::ParseInt32(arg);
            if (!number || *number < 1 || *number > 7)
                return Bad("'" + arg + "' is not a chapter (1 to 7)");
            chapter = *number;
        } else {
            return Bad("bad argument '" + arg + "'");
        }
    }
    if (chapter == 0) return Bad("which chapter?");
    try {
        std::optional<StoryTools::Coverage> coverage;
        if (!coveragePath.empty()) {
            std::vector<std::string> errors;
            coverage = StoryTools::Coverage::Read(coveragePath, errors);
            // Messages are printed even when coverage was read; only a missing result ends the
            // run.
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            if (!coverage) return 1;
        }
        TableCompiler::Diagnostics diagnostics;
        const auto sources = TableCompiler::ReadSources(content, diagnostics);
        // What is wrong in the chapter is said; the graph shows what could be read.
        const std::string file = content + "/chapters/chapter" + std::to_string(chapter) + ".chat";
        // The chapter counts as readable when its script made it into the sources. Errors reported
        // for it do not change that, and they are printed before the exit below so that the reason
        // is seen.
        bool readable = false;
        for (const auto& script : sources.chapters)
            readable = readable || script.chapter == chapter;
        for (const auto& d : diagnostics.Entries()) {
            // Reading the content covers more than this chapter, so messages about other files are
            // passed over. The name is compared in the form Shown gives.
            if (d.file != sources.Shown("chapters/chapter" + std::to_string(chapter) + ".chat"))
                continue;
            std::fprintf(stderr, "%s:%d: %s: %s\n", d.file.c_str(), d.line,
                         d.error ? "error" : "warning", d.message.c_str());
        }
        if (!readable) {
            std::fprintf(stderr, "lanternfall-graph: %s cannot be read\n", file.c_str());
            return 1;
        }
        // A null pointer tells ChapterDot that no coverage was given, which differs from coverage
        // that reached nothing: the first draws everything solid, the second dashed.
        const std::string dot =
            StoryGraph::ChapterDot(sources, chapter, coverage ? &*coverage : nullptr);
        // DOT output needs no Graphviz; dot is started only for svg.
        if (format == "dot") {
            std::fputs(dot.c_str(), stdout);
            return 0;
        }
        std::string error;
        const auto drawing = StoryGraph::RunDot(dot, format, error);
        if (!drawing) {
            std::fprintf(stderr, "lanternfall-graph: %s\n", error.c_str());
            return 1;
        }
        // Written by its length, as the bytes came from dot. Messages go to stderr, so redirected
        // output holds just the graph.
        std::fwrite(drawing->data(), 1, drawing->size(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall-graph: %s\n", e.what());
        return 1;
    }
}
