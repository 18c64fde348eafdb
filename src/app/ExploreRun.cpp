// lanternfall --headless --explore: the story played again and again, and what it reached.
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/Explorer.h"
#include "app/Programs.h"
#include "platform/core/AssetDirectory.h"

namespace App {

int RunExplore(const CommandLine& line) {
    ExploreOptions options;
    std::error_code error;
    options.program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "lanternfall: cannot find the program to play the runs: %s\n",
                     error.message().c_str());
        return 2;
    }
    options.assetsDir = std::filesystem::absolute(Platform::AssetDirectory::Root());
    options.language = line.language;
    options.seed = line.seed.value_or(1);
    options.runs = line.runs;
    Explorer explorer(options);
    if (!explorer.Explore()) {
        std::fprintf(stderr, "lanternfall: %s\n", explorer.Problem().c_str());
        return 2;
    }
    std::fputs(explorer.Summary().c_str(), stdout);
    if (line.coverage) {
        std::ofstream out(*line.coverage, std::ios::trunc);
        out << explorer.Coverage().Write();
        if (!out.flush()) {
            std::fprintf(stderr, "lanternfall: cannot write the coverage to %s\n",
                         line.coverage->c_str());
            return 2;
        }
    }
    // A run that met a story error is a finding, as the lint's errors are.
    return explorer.StoryErrors().empty() ? 0 : 1;
}

}  // namespace App
