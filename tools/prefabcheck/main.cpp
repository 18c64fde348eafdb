// lanternfall-prefabcheck --values FILE [--assets DIR] [--install DIR] [--stamp FILE] FOLDER
// Checks every prefab below FOLDER as the game would build it and, when all are sound,
// installs them into DIR. A broken prefab fails the build here, with its file, node path and
// key, and not in the game.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "PrefabCheck.h"
#include "chat/cells/ChatPrefabTypes.h"
#include "presentation/PresentationPrefabTypes.h"
#include "ui/UiPrefabTypes.h"

namespace {

const char* Usage =
    "usage: lanternfall-prefabcheck --values FILE [--assets DIR] [--install DIR] [--stamp FILE] "
    "FOLDER\n"
    "  --values FILE   the layout values file the references read (Layout/values.json)\n"
    "  --assets DIR    also check that every picture and font a prefab names is in DIR\n"
    "  --install DIR   copy the prefabs into DIR when every one is sound\n"
    "  --stamp FILE    touch FILE when done (for the build)\n";

// What the command line asks for; an unset `install` or `stamp` means that step is skipped.
struct Arguments {
    PrefabCheck::Options options;
    std::optional<std::filesystem::path> install;
    std::optional<std::filesystem::path> stamp;
};

// Returns false on an unknown option, an option without its value, a second folder, or when the
// folder or --values is missing. The caller then prints the usage.
bool Parse(int argc, char** argv, Arguments& arguments) {
    bool haveFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves i on to the value it returns, so the loop does not read that value again as an
        // argument of its own.
        auto next = [&]() -> std::optional<std::filesystem::path> {
            if (i + 1 >= argc) return std::nullopt;
            return std::filesystem::path(argv[++i]);
        };
        // Points to where the option's value goes, so the end of the arguments is tested in one
        // place. --values passes through a local optional because its field is a plain path.
        std::optional<std::filesystem::path>* target = nullptr;
        std::optional<std::filesystem::path> values;
        if (argument == "--values")
            target = &values;
        else if (argument == "--assets")
            target = &arguments.options.assets;
        else if (argument == "--install")
            target = &arguments.install;
        else if (argument == "--stamp")
            target = &arguments.stamp;
        if (target) {
            *target = next();
            if (!*target) return false;
            if (target == &values) arguments.options.values = *values;
        } else if (!argument.starts_with("--") && !haveFolder) {
            arguments.options.prefabs = argument;
            haveFolder = true;
        } else {
            return false;
        }
    }
    return haveFolder && !arguments.options.values.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    // Handled before Parse, which would refuse --help as an unknown option; it is recognised only
    // as the first argument.
    if (argc > 1 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!Parse(argc, argv, arguments)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        // The three sets of prefab types are registered before Check, since it parses the prefabs
        // that use them.
        Corvane::UIExtension::RegisterPresentationPrefabTypes();
        Corvane::UIExtension::ChatUIComponentExtension::RegisterChatPrefabTypes();
        Corvane::UI::RegisterUiPrefabTypes();
        const PrefabCheck::Result result = PrefabCheck::Check(arguments.options);
        for (const std::string& error : result.errors)
            std::fprintf(stderr, "lanternfall-prefabcheck: %s\n", error.c_str());
        // Leaves before the install and the stamp, so one broken prefab keeps the whole set from
        // being copied and the stamp from being renewed.
        if (!result.errors.empty()) return 1;
        if (arguments.install) PrefabCheck::Install(arguments.options.prefabs, *arguments.install);
        // Rewriting the file with a single newline gives it a new modification time. It comes
        // after the install, so if copying throws, the stamp is left as it was.
        if (arguments.stamp) std::ofstream(*arguments.stamp).put('\n');
        std::printf("prefabs checked: %d files\n", result.checked);
        return 0;
    } catch (const std::exception& error) {
        // Reached by failures outside the parsing of a single prefab, such as a file that cannot
        // be copied.
        std::fprintf(stderr, "lanternfall-prefabcheck: %s\n", error.what());
        return 1;
    }
}
