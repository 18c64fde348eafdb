// lanternfall: parses the command line, sets up the asset and data directories and runs the
// game. Whatever stops the start-up ends here in one line naming what is wrong, and status 1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Identity.h"
#include "app/Programs.h"
#include "platform/core/AssetDirectory.h"
#include "platform/device/DataDirectory.h"
#include "platform/storage/SaveStore.h"

namespace {

// Empty when the asset folder is there, else what is wrong with it.
std::string AssetFolderProblem(const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(root, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "the asset folder " + root.string() + " does not exist";
    }
    if (error) return "cannot use the asset folder " + root.string() + ": " + error.message();
    if (!std::filesystem::is_directory(status)) {
        return "the asset folder " + root.string() + " is not a folder";
    }
    return {};
}

int Run(const App::CommandLine& line) {
    Platform::AssetDirectory::SetRoot(line.assetsDir.empty() ? LF_DEFAULT_ASSETS_DIR
                                                             : line.assetsDir);
    if (const std::string problem = AssetFolderProblem(Platform::AssetDirectory::Root());
        !problem.empty()) {
        std::fprintf(stderr, "lanternfall: %s\n", problem.c_str());
        return 1;
    }
    if (!line.dataDir.empty()) Platform::SaveStore::SetDirectory(line.dataDir);
    const std::filesystem::path& data = Platform::DataDirectory::Ensure();
    if (!Platform::DataDirectory::Lock()) {
        std::fprintf(stderr, "lanternfall: the game is already running on the data directory %s\n",
                     data.c_str());
        return 1;
    }
    return App::RunProgram(line);
}

}  // namespace

int main(int argc, char** argv) {
    Platform::AppIdentity::Set(App::Identity());
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = App::ParseCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "lanternfall: %s\n%s", error.c_str(), App::UsageText().c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (line->headless) {
        // No window and no sound card: SDL's dummy drivers, unless the caller chose others.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    try {
        return Run(*line);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lanternfall: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "lanternfall: the game stopped on an error of unknown kind\n");
    }
    return 1;
}
