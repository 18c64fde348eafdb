/*
 * Picks the run mode from the parsed command line and carries its language and warp options into
 * the game's state.
 */
#include "app/Programs.h"

#include "demo/DemoProgram.h"
#include "state/DataManager.h"
#include "tables/Languages.h"
#include "ui/GameTestUIComponent.h"

namespace App {

int RunProgram(const CommandLine& line) {
    // The order of the tests decides when several modes are set: the demo wins, then autoplay,
    // explore and headless.
    if (line.demoUi) {
        ApplyLanguage(line);
        return RunDemoUi(line);
    }
    if (line.autoplay) return RunAutoplay(line);
    if (line.explore) return RunExplore(line);
    if (line.headless) {
        ApplyLanguage(line);
        return RunHeadless(line);
    }
    return RunGameWindow(line);
}

void ApplyWarp(const CommandLine& line) {
    if (line.warp) Corvane::UI::GameTestUIComponent::WarpBeforeStart(*line.warp);
}

void ApplyLanguage(const CommandLine& line) {
    if (line.language.empty()) return;
    // A code that names no language leaves the setting as it was.
    if (auto language = Corvane::Data::LanguageFromCode(line.language))
        Corvane::Utility::DataManager::SetLanguageSetting(*language);
}

}  // namespace App
