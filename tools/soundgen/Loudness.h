#pragma once
// How loud a sound is heard, as broadcasters measure it (ITU-R BS.1770: K-weighting, 400 ms
// blocks, gated), in LUFS. A mono file is measured as the game plays it, in both channels.
#include "Signal.h"

namespace SoundGen {

class Loudness {
public:
    // The programme loudness of a whole piece; -70 or below is silence.
    static double Integrated(const Signal& signal);
    // The loudest 400 ms: the measure for an effect too short to have a programme level.
    static double MaxMomentary(const Signal& signal);
    static double PeakDb(const Signal& signal);

    // Scales `signal` to `lufs` (integrated, or by its loudest 400 ms when `momentary`),
    // then down further if its peak would pass `ceilingDb`: a level that clips is never
    // worth the loudness. Returns the gain used.
    static double Match(Signal& signal, double lufs, bool momentary, double ceilingDb);
};

}  // namespace SoundGen
