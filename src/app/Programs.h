#pragma once
// The ways the program can run, chosen from the command line.
#include "app/CommandLine.h"

namespace App {

// Dispatches to the headless start-up, the demo scene or the game window.
int RunProgram(const CommandLine& line);

// Without a window: the start-up on the manual clock (what tests and scripts use).
int RunHeadless(const CommandLine& line);

}  // namespace App
