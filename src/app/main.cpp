// lanternfall: parses the command line, sets up the asset directory and runs the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Programs.h"
#include "platform/core/AssetDirectory.h"
#include "platform/device/DataDirectory.h"
#include "platform/storage/SaveStore.h"

int main(int argc, char** argv) {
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
    Platform::AssetDirectory::SetRoot(line->assetsDir.empty() ? LF_DEFAULT_ASSETS_DIR
                                                              : line->assetsDir);
    if (!line->dataDir.empty()) Platform::SaveStore::SetDirectory(line->dataDir);
    const std::filesystem::path& data = Platform::DataDirectory::Ensure();
    if (!Platform::DataDirectory::Lock()) {
        std::fprintf(stderr, "lanternfall: the game is already running on the data directory %s\n",
                     data.c_str());
        return 1;
    }
    return App::RunProgram(*line);
}
