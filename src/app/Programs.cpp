#include "app/Programs.h"

namespace App {

int RunProgram(const CommandLine& line) {
    // The window arrives with the platform's app layer; until then every run is headless.
    return RunHeadless(line);
}

}  // namespace App
