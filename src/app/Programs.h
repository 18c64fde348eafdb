#pragma once
// The ways the program can run, chosen from the command line.
#include "app/CommandLine.h"

namespace App {

// Dispatches to the game window, the headless start-up or autoplay, or the widget demo.
int RunProgram(const CommandLine& line);

// Without a window: the start-up on the manual clock (what tests and scripts use).
int RunHeadless(const CommandLine& line);

// Without a window: the game played through, with its transcript.
int RunAutoplay(const CommandLine& line);

// Without a window: the story played again and again, unexplored answers first, and what the
// runs reached.
int RunExplore(const CommandLine& line);

// The game in a window.
int RunGameWindow(const CommandLine& line);

// --lang: the language becomes the player's setting before anything reads it.
void ApplyLanguage(const CommandLine& line);

// --warp: the autosave is set to start at the chat id, as the test console's jump sets it.
void ApplyWarp(const CommandLine& line);

}  // namespace App
