#pragma once
// The instruments of the game's music, all additive: each note is a handful of sine
// partials with their own envelopes, so nothing aliases and every run writes the same
// samples.
#include <cstdint>

#include "Signal.h"

namespace SoundGen {

struct Note {
    double start = 0;   // seconds
    double length = 1;  // seconds held (for a struck instrument: how long it rings)
    double frequency = 440;
    double amplitude = 0.2;
    double pan = 0;  // -1 left .. 1 right
};

class Voices {
public:
    // A warm held chord tone: three slightly detuned voices spread across the stereo field.
    static void Pad(Signal& out, const Note& note, double brightness);
    // A plucked harp string.
    static void Pluck(Signal& out, const Note& note);
    // A soft electric piano, the music box of the glass and the bell tower.
    static void Keys(Signal& out, const Note& note);
    // A wooden flute: the voice of most tunes, with a breath and a late vibrato.
    static void Flute(Signal& out, const Note& note);
    // A low bowed string, for the darker nights.
    static void Bowed(Signal& out, const Note& note);
    static void Bass(Signal& out, const Note& note);
    // A cast bronze bell (its hum an octave under the struck note, a minor third above).
    static void Bell(Signal& out, const Note& note);
    // A small glass chime: the lantern's own sound.
    static void Chime(Signal& out, const Note& note);

    static double MidiToFrequency(double midi);
};

// White noise from a fixed seed, so files come out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        _state ^= _state << 13, _state ^= _state >> 17, _state ^= _state << 5;
        return static_cast<double>(_state) / 4294967295.0 * 2 - 1;
    }

private:
    std::uint32_t _state;
};

}  // namespace SoundGen
