// lanternfall-layoutmerge OUTPUT INPUT...: merges the layout files of content/Layout into the
// one values file the game reads. Run by the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutMerge.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fputs(
            "usage: lanternfall-layoutmerge OUTPUT INPUT...\n"
            "Writes to OUTPUT one JSON object holding the sections of every INPUT object;\n"
            "a section given by two inputs is an error.\n",
            argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::vector<std::filesystem::path> inputs(argv + 2, argv + argc);
    try {
        LayoutMerge::Write(LayoutMerge::Merge(inputs), argv[1]);
    } catch (const LayoutMerge::MergeError& error) {
        std::fprintf(stderr, "lanternfall-layoutmerge: %s\n", error.what());
        return 1;
    }
    return 0;
}
