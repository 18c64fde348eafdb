#pragma once
// The widget demo as a program: in a window, or headless with a screenshot.
#include "app/CommandLine.h"

namespace App {

int RunDemoUi(const CommandLine& line);

}  // namespace App
