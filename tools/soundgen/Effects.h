#pragma once
// The game's sound effects (mono, played once) and the loading screen's wind (a stereo loop).
#include "Signal.h"

namespace SoundGen {

class Effects {
public:
    static Signal ButtonClick();
    static Signal MessagePop();
    static Signal LanternChime();
    static Signal Footsteps();
    static Signal Foghorn();
    static Signal GlassCrack();
    static Signal RadioClicks();
    static Signal Waves();
    static Signal BellToll();
    static Signal FireCrackle();
    // Wind over the harbour with a far-off lantern chime and a low drone, looped.
    static Signal Wind();
};

}  // namespace SoundGen
