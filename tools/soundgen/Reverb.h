#pragma once
// A room for the music to sound in: eight damped comb filters and four all-passes a channel
// (the classic Schroeder-Moorer design), the right channel's delays a little longer so the
// room is wide. Linear and time-invariant, so a looped piece can be folded after it.
#include "Signal.h"

namespace SoundGen {

class Reverb {
public:
    // `size` 0..1 (how long the room rings), `damping` 0..1 (how fast its highs die).
    Reverb(double size, double damping);

    // The room's answer to `dry` (stereo), to be mixed in; `dry` should end in enough
    // silence for the tail to die away.
    Signal Process(const Signal& dry) const;

private:
    double _feedback;
    double _damping;
};

}  // namespace SoundGen
