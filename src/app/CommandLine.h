#pragma once
// The lanternfall program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct CommandLine {
    bool help = false;
    bool headless = false;             // no window: frames run on the manual clock
    bool demoUi = false;               // the widget demo scene instead of the game
    bool dev = false;                  // a development run: the developer's tools are on
    std::optional<std::int32_t> warp;  // start the game at this chat id (the test console's jump)
    std::string assetsDir;             // empty: the build's asset directory
    std::string dataDir;               // empty: $XDG_DATA_HOME/lanternfall
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::string> screenshot;  // save the last frame as PNG here
    int frames = 0;                     // headless: frames to run after start-up (0: until done)
    std::string language;               // --lang: start in this language, as if the player chose it
    bool autoplay = false;              // headless: play the game through as a player would
    std::vector<int> answers;           // autoplay: the button to take at each choice, in order
    std::optional<std::uint64_t> seed;  // autoplay: random answers once `answers` runs out
    std::optional<std::string> transcript;  // autoplay: write the transcript here, not stdout
    // autoplay: a coverage file whose answers were taken before; the others come first
    std::optional<std::string> untakenFirst;
    // autoplay: an aim file (story/Aim.h); the answers nearest its goals come first
    std::optional<std::string> aim;
    // autoplay: the collection tabs to look at whenever play stops ("timeline", "history",
    // "achievements", "characters"), in order
    std::vector<std::string> visits;
    // autoplay: where play stops, restart from the checkpoint of this timeline record and
    // play on
    std::optional<std::int32_t> checkpoint;
    // autoplay: play on through deaths and dreams; stop back in play after an ending
    bool toEnding = false;
    // autoplay: after a dream into a chapter the run has not played, play on
    bool throughChapters = false;
    bool explore = false;                 // headless: play again and again to cover the story
    int runs = 200;                       // explore: at most this many runs
    std::optional<std::string> coverage;  // explore: write what the runs reached here
    std::string contentDir;  // dev: play the tables of this content folder, reloaded as it changes
};

// Parses argv; on a bad argument returns nullopt and puts the reason in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

std::string UsageText();

}  // namespace App
