#include "app/Programs.h"

#include "demo/DemoProgram.h"

namespace App {

int RunProgram(const CommandLine& line) {
    if (line.demoUi) return RunDemoUi(line);
    if (line.headless) return RunHeadless(line);
    // There is no windowed game yet: a window shows the widget demo.
    return RunDemoUi(line);
}

}  // namespace App
