#pragma once
// A piece of the game's music written as a little score: a key, a tempo, eight bars of
// chords and the tune over them, and the instruments that play it. Rendering plays the
// bars' second half as an introduction, the tune, the tune again in its answering voice
// with a harmony, and then either folds the end onto the start (a seamless loop) or
// closes on the home chord and lets it ring.
#include <string>
#include <vector>

#include "Signal.h"

namespace SoundGen {

enum class Mode { Ionian, Dorian, Aeolian, HarmonicMinor, Lydian, Mixolydian };
enum class Instrument { None, Flute, Keys, Bowed, Pluck, Chime, Bell };

struct Theme {
    std::string name;
    int tonic = 62;  // MIDI note of the key's first degree in the tune's octave
    Mode mode = Mode::Aeolian;
    double bpm = 72;
    int beatsPerBar = 4;
    // The root degree (1-7) of each of the eight bars' triads: "1 7 4 1 3 7 1 1".
    std::string chords;
    // The tune over the eight bars, a note a token: degree[#|b][+|-...]:beats, or r:beats for
    // a rest ('+' an octave up, '-' down; '|' between bars is only for the eye).
    std::string tune;
    // The accompaniment: chord tones a step (0 root, 1 third, 2 fifth, 3 the octave, ...).
    std::string arpeggio;
    double arpeggioBeats = 1;  // the length of one step
    Instrument lead = Instrument::Flute;
    Instrument answer = Instrument::Keys;
    Instrument accompaniment = Instrument::Pluck;
    int introBars = 4;  // 0, 2 or 4: bars of the progression's second half first
    bool repeatTune = true;
    int tollEveryBars = 0;  // a low bell on the first beat every so many bars
    double padBrightness = 0.45;
    double padLevel = 1.0;  // relative levels of the layers
    double accompanimentLevel = 1.0;
    double room = 0.7;  // the reverb's size
    double wet = 0.35;
    // A piece that ends instead of looping: these bars' chords close it, the last one held.
    std::string coda;
};

struct TuneNote {
    double beat;   // from the tune's start
    double beats;  // how long
    double midi;
};

class ThemeRenderer {
public:
    // The notes of a tune; throws std::invalid_argument naming a token that does not parse.
    static std::vector<TuneNote> ParseTune(const std::string& tune, int tonic, Mode mode);
    // The MIDI note of a scale degree (1-based; 8 is the octave, 0 and below go down).
    static int DegreeToMidi(int degree, int tonic, Mode mode);
    // The whole piece, stereo; throws std::invalid_argument when the score does not add up
    // (not eight chords, a tune that does not fill eight bars).
    static Signal Render(const Theme& theme);
    // The seconds of one pass: the loop's length, or the piece before its last ring.
    static double Length(const Theme& theme);
};

}  // namespace SoundGen
