// lanternfall --headless --autoplay: the game played through on the manual clock, with its
// transcript on standard output or in a file.
#include <cstdio>
#include <exception>

#include "app/Autoplay.h"
#include "app/Programs.h"
#include "app/Transcript.h"
#include "platform/app/Scene.h"
#include "platform/core/AssetDirectory.h"
#include "platform/resources/Resources.h"
#include "story/Aim.h"
#include "story/Coverage.h"
#include "tablec/Text.h"
#include "ui/GameScene.h"

namespace App {

namespace {

// The answers a coverage file lists (counted from 1 there) as taken buttons.
bool ReadTaken(const std::string& file, AutoplayOptions& options) {
    // A file that cannot be used has its errors printed here, and the false result makes
    // RunAutoplay return 2 before any play starts.
    std::vector<std::string> errors;
    const std::optional<StoryTools::Coverage> coverage = StoryTools::Coverage::Read(file, errors);
    if (!coverage) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "lanternfall: %s\n", error.c_str());
        return false;
    }
    options.untakenFirst = true;
    // The second number is shifted to count from 0, as AutoplayOptions::taken does: answer 2 of a
    // node becomes button 1. Since taken is a set, an answer listed twice is kept once.
    for (const auto& [node, answer] : coverage->Answers()) options.taken.emplace(node, answer - 1);
    return true;
}

bool ReadAim(const std::string& file, AutoplayOptions& options) {
    const auto text = TableCompiler::ReadTextFile(file);
    if (!text) {
        std::fprintf(stderr, "lanternfall: %s: cannot read the aim file\n", file.c_str());
        return false;
    }
    std::vector<std::string> errors;
    // Errors are printed whether or not an aim came back; only a missing aim makes the function
    // fail.
    options.aim = StoryTools::Aim::Parse(*text, file, errors);
    for (const std::string& error : errors)
        std::fprintf(stderr, "lanternfall: %s\n", error.c_str());
    return options.aim.has_value();
}

}  // namespace

// Returns 0 when play ended in any way but a story error, so a choice without an answer or the
// node limit still gives 0. A story error or an exception gives 1, and a transcript, coverage or
// aim file that cannot be used gives 2.
int RunAutoplay(const CommandLine& line) {
    // The manual clock outruns worker threads: reads and loads complete on the frame that
    // asked, the same on every run.
    Platform::AssetDirectory::SetReadsCompleteAtOnce(true);
    Platform::Resources::SetCompleteOnNextPoll(true);
    ApplyLanguage(line);
    std::FILE* out = stdout;
    if (line.transcript) {
        out = std::fopen(line.transcript->c_str(), "w");
        if (!out) {
            std::fprintf(stderr, "lanternfall: cannot write the transcript to %s\n",
                         line.transcript->c_str());
            return 2;
        }
    }
    int status = 0;
    try {
        ApplyWarp(line);
        // Autoplay keeps references to the game and the transcript, so they are declared before it
        // and destroyed after it. The enclosing block also ends the transcript's life before its
        // file is closed below.
        Platform::Scene scene(Platform::SceneClock::Manual);
        scene.SetDrawsNothing(true);
        Corvane::UI::GameScene game(scene);
        Transcript transcript(out);
        AutoplayOptions options;
        options.answers = line.answers;
        options.seed = line.seed;
        options.visits = line.visits;
        options.checkpoint = line.checkpoint;
        options.toEnding = line.toEnding;
        options.throughChapters = line.throughChapters;
        // The constructor takes the options by value, so both files must be read into them before
        // the Autoplay is built.
        if (line.untakenFirst && !ReadTaken(*line.untakenFirst, options)) return 2;
        if (line.aim && !ReadAim(*line.aim, options)) return 2;
        Autoplay autoplay(game, transcript, options);
        const std::string end = autoplay.Run();
        // Quits after a story error too, before the exit status is decided.
        autoplay.Quit();
        if (autoplay.EndedInStoryError()) {
            std::fprintf(stderr, "lanternfall: %s\n", end.c_str());
            status = 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall: %s\n", e.what());
        status = 1;
    }
    // Only a file opened above is closed; standard output stays open for the rest of the program.
    if (out != stdout) std::fclose(out);
    return status;
}

}  // namespace App
