#include <cstdio>

#include "app/Programs.h"
#include "platform/routine/ManualFrames.h"

namespace App {

int RunHeadless(const CommandLine& line) {
    Platform::ManualFrames frames;
    frames.RunFrames(line.frames);
    std::printf("headless: ran %d frames\n", line.frames);
    return 0;
}

}  // namespace App
