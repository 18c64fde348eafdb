// lanternfall-savedump FILE...: shows what a save file holds, in the plain or the legacy
// encrypted form. The legacy password is the game's setting, read as the game reads it
// (environment, else lanternfall.conf beside the file, else the default).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "SaveDump.h"
#include "app/Identity.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataDirectory.h"
#include "platform/storage/SaveDocument.h"
#include "platform/storage/StoreSettings.h"

namespace {

int Dump(const std::filesystem::path& path) {
    try {
        const auto bytes = Platform::AtomicFile::Read(path, Platform::SaveDocument::MaxFileSize);
        if (!bytes) {
            std::fprintf(stderr, "lanternfall-savedump: %s: no such file\n", path.c_str());
            return 1;
        }
        Platform::DataDirectory::Set(path.has_parent_path() ? path.parent_path() : ".");
        const std::string text = SaveDump::Describe(path.filename().string(), *bytes,
                                                    Platform::StoreSettings::LegacySavePassword());
        std::fputs(text.c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lanternfall-savedump: %s: %s\n", path.c_str(), error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Platform::AppIdentity::Set(App::Identity());
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fputs(
            "usage: lanternfall-savedump FILE...\n"
            "Prints the keys, types and values of Lanternfall save files (plain or legacy\n"
            "encrypted; the legacy password comes from LANTERNFALL_LEGACY_SAVE_PASSWORD or\n"
            "lanternfall.conf beside the file).\n",
            argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) std::fputs("\n", stdout);
        status = std::max(status, Dump(argv[i]));
    }
    return status;
}
