#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// The loader reads a table file that is not there as one without records; the start-up
// must not pass that off as a game. Empty when the file is there and readable.
std::string TableFileProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "the table file " + path + " is missing";
    }
    if (error || !std::filesystem::is_regular_file(status)) {
        return "the table file " + path + " is not a file";
    }
    if (::access(path.c_str(), R_OK) != 0) return "the table file " + path + " cannot be read";
    return {};
}

}  // namespace

int RunHeadless(const CommandLine& line) {
    // The manual clock outruns worker threads; reads that complete at once keep the run
    // the same every time.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::ManualFrames frames;
    TableLoad loader(frames.loop);
    int files = 0;
    bool loaded = false;
    std::vector<std::string> problems;
    loader.SetParsedListener([&](const std::string& path) {
        ++files;
        if (std::string problem = TableFileProblem(path); !problem.empty()) {
            problems.push_back(std::move(problem));
        }
    });
    // As at start-up: saves in their plain form before anything reads them, then the tables
    // of the player's language.
    Corvane::Utility::DataManager::SaveDataFilesWithoutEncryption();
    const auto language = Corvane::Utility::DataManager::LanguageSetting();
    loader.DoTableLoad(Corvane::Data::LanguageCode(language), [&] {
        loaded = true;
        if (!problems.empty()) return;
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
    if (!problems.empty()) {
        const std::string more = problems.size() == 1
                                     ? std::string()
                                     : " (and " + std::to_string(problems.size() - 1) + " more)";
        std::fprintf(stderr, "lanternfall: %s%s\n", problems.front().c_str(), more.c_str());
        return 1;
    }
    if (!loaded && line.frames == 0) {
        std::fprintf(stderr, "lanternfall: the tables did not finish loading\n");
        return 1;
    }
    return 0;
}

}  // namespace App
