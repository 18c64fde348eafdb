#include <cstdio>
#include <string>

#include "app/Programs.h"
#include "platform/core/AssetDirectory.h"
#include "platform/routine/ManualFrames.h"
#include "state/DataManager.h"
#include "tables/Languages.h"
#include "tables/Table.h"
#include "tables/TableLoad.h"

namespace App {
namespace {

// Engine time a start-up load may take before the headless run gives up on it.
constexpr double StartUpLimitSeconds = 600.0;

}  // namespace

int RunHeadless(const CommandLine& line) {
    // The manual clock outruns worker threads; reads that complete at once keep the run
    // the same every time.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::ManualFrames frames;
    TableLoad loader(frames.loop);
    int files = 0;
    bool loaded = false;
    loader.SetParsedListener([&](const std::string&) { ++files; });
    // As at start-up: saves in their plain form before anything reads them, then the tables
    // of the player's language.
    Corvane::Utility::DataManager::SaveDataFilesWithoutEncryption();
    const auto language = Corvane::Utility::DataManager::LanguageSetting();
    loader.DoTableLoad(Corvane::Data::LanguageCode(language), [&] {
        loaded = true;
        const std::string_view code = Corvane::Data::LanguageCode(language);
        std::printf("tables loaded (%.*s): %d files, %zu records\n", static_cast<int>(code.size()),
                    code.data(), files, Table::TotalCount());
        std::fflush(stdout);
    });
    auto failed = [&] { return !loader.LastError().empty(); };
    if (line.frames > 0) {
        for (int i = 0; i < line.frames && !failed(); ++i) frames.RunFrames(1);
    } else {
        frames.RunUntil([&] { return loaded || failed(); }, StartUpLimitSeconds);
    }
    if (failed()) {
        std::fprintf(stderr, "lanternfall: %s\n", loader.LastError().c_str());
        return 1;
    }
    if (!loaded && line.frames == 0) {
        std::fprintf(stderr, "lanternfall: the tables did not finish loading\n");
        return 1;
    }
    return 0;
}

}  // namespace App
