/*
 * Turns a written score into a finished stereo signal. Render first checks and parses the score,
 * then Arrange lays the chords out as a flat list of bars, and each layer (pad and bass,
 * accompaniment, bell, tune) is added into one buffer at times counted from that list. The reverb
 * is mixed in once all layers are there, and the buffer is then either folded into a loop or
 * trimmed to a closing fade. Length uses the same layout and tempo sum as Render, so the two
 * agree.
 */
#include "Theme.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Reverb.h"
#include "Voices.h"

namespace SoundGen {
namespace {

// Seconds the reverb and the last releases need to die away before a loop is folded.
constexpr double TailSeconds = 8.0;
// How long a closing chord rings after its bar.
constexpr double RingSeconds = 6.0;

// Semitones above the tonic for the seven degrees of each mode. DegreeToMidi relies on each table
// starting at 0 and staying under 12.
const std::array<int, 7>& Steps(Mode mode) {
    static const std::array<int, 7> ionian{0, 2, 4, 5, 7, 9, 11}, dorian{0, 2, 3, 5, 7, 9, 10},
        aeolian{0, 2, 3, 5, 7, 8, 10}, harmonic{0, 2, 3, 5, 7, 8, 11}, lydian{0, 2, 4, 6, 7, 9, 11},
        mixolydian{0, 2, 4, 5, 7, 9, 10};
    switch (mode) {
        case Mode::Ionian:
            return ionian;
        case Mode::Dorian:
            return dorian;
        case Mode::HarmonicMinor:
            return harmonic;
        case Mode::Lydian:
            return lydian;
        case Mode::Mixolydian:
            return mixolydian;
        case Mode::Aeolian:
            break;
    }
    return aeolian;
}

// Splits on white space, so empty text gives an empty list, which is how a missing coda or
// arpeggio comes through.
std::vector<int> Numbers(const std::string& text, const char* what) {
    std::istringstream in(text);
    std::vector<int> numbers;
    std::string token;
    while (in >> token) {
        try {
            std::size_t used = 0;
            numbers.push_back(std::stoi(token, &used));
            // std::stoi stops quietly at the first odd character, so "5x" would pass as 5 without
            // this. The catch below turns the exception into the message with the token in it, as
            // it does for a number too large for an int.
            if (used != token.size()) throw std::invalid_argument(token);
        } catch (const std::logic_error&) {
            throw std::invalid_argument(std::string(what) + ": \"" + token + "\" is not a number");
        }
    }
    return numbers;
}

// Brings `midi` into [low, low + 12).
int Place(int midi, int low) {
    while (midi >= low + 12) midi -= 12;
    while (midi < low) midi += 12;
    // Moving by whole octaves keeps the note's name, so a chord stays the same chord wherever its
    // tones are put.
    return midi;
}

// Adds the note on top of what `out` already holds; None leaves it as it was.
void Play(Instrument instrument, Signal& out, const Note& note) {
    switch (instrument) {
        case Instrument::Flute:
            Voices::Flute(out, note);
            break;
        case Instrument::Keys:
            Voices::Keys(out, note);
            break;
        case Instrument::Bowed:
            Voices::Bowed(out, note);
            break;
        case Instrument::Pluck:
            Voices::Pluck(out, note);
            break;
        case Instrument::Chime:
            Voices::Chime(out, note);
            break;
        case Instrument::Bell:
            Voices::Bell(out, note);
            break;
        case Instrument::None:
            break;
    }
}

// How loud each instrument carries a tune, so that swapping voices keeps the balance.
double TuneLevel(Instrument instrument) {
    switch (instrument) {
        case Instrument::Flute:
            return 0.22;
        case Instrument::Keys:
            return 0.3;
        case Instrument::Bowed:
            return 0.2;
        case Instrument::Pluck:
            return 0.3;
        case Instrument::Chime:
            return 0.2;
        case Instrument::Bell:
            return 0.16;
        case Instrument::None:
            break;
    }
    return 0;
}

// Struck instruments ring longer than the note is written; a chime sits an octave up.
Note TuneVoice(Instrument instrument, double start, double seconds, double midi, double level,
               double pan) {
    // A short note on a chime or bell is stretched to 3 seconds so that it isn't choked; the next
    // note simply overlaps it.
    const bool struck = instrument == Instrument::Chime || instrument == Instrument::Bell;
    const double shift = instrument == Instrument::Chime ? 12 : 0;
    return {start, struck ? std::max(seconds, 3.0) : seconds, Voices::MidiToFrequency(midi + shift),
            level, pan};
}

struct Layout {
    std::vector<int> bars;  // the chord root of every bar, in playing order
    // Indexes into `bars` where the tune and its repeat begin; -1 means there is no repeat.
    int tuneBar = 0, answerBar = -1;
};

// Lays out intro, tune, repeat and coda in that order. With an intro of 4, a repeat and a coda of
// "4 1", the tune starts at bar 4, the answer at bar 12 and the coda at bar 20, 22 bars in all.
Layout Arrange(const Theme& theme, const std::vector<int>& chords) {
    Layout layout;
    const int intro = std::clamp(theme.introBars, 0, 8);
    // The intro takes the last bars of the progression, so it leads into the tune as the
    // progression's own end would: an intro of 2 plays the chords of bars 7 and 8.
    for (int i = 8 - intro; i < 8; ++i) layout.bars.push_back(chords[i]);
    layout.tuneBar = static_cast<int>(layout.bars.size());
    layout.bars.insert(layout.bars.end(), chords.begin(), chords.end());
    if (theme.repeatTune) {
        layout.answerBar = static_cast<int>(layout.bars.size());
        layout.bars.insert(layout.bars.end(), chords.begin(), chords.end());
    }
    for (int root : Numbers(theme.coda, "coda")) layout.bars.push_back(root);
    return layout;
}

// Arrange indexes all eight chords without checking, so the count has to be settled here.
std::vector<int> Chords(const Theme& theme) {
    const std::vector<int> chords = Numbers(theme.chords, "chords");
    if (chords.size() != 8) throw std::invalid_argument(theme.name + ": eight chords, one a bar");
    for (int root : chords)
        if (root < 1 || root > 7) throw std::invalid_argument(theme.name + ": a chord is 1-7");
    return chords;
}

// The tune a few scale steps away (the harmony under its answer): every degree shifted, an
// octave mark added for each time it falls under the first degree.
std::string Shifted(const Theme& theme, int degreeShift) {
    std::istringstream in(theme.tune);
    std::string token;
    std::ostringstream shifted;
    while (in >> token) {
        // Bar lines and rests have no degree to shift and are copied as they are.
        if (token == "|" || token[0] == 'r') {
            shifted << token << ' ';
            continue;
        }
        std::size_t digits = 0;
        while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
            ++digits;
        if (digits == 0) throw std::invalid_argument(theme.name + ": bad note \"" + token + "\"");
        int degree = std::stoi(token.substr(0, digits)) + degreeShift;
        // ParseTune reads only digits as a degree, so one below 1 can't be written directly. Two
        // steps under "1:2" is degree -1, which becomes "6-:2"; "5#:1" just becomes "3#:1". Marks
        // already on the note follow and still apply.
        std::string octave;
        while (degree < 1) degree += 7, octave += '-';
        shifted << degree << octave << token.substr(digits) << ' ';
    }
    return shifted.str();
}

// The tune's notes; throws unless they fill the eight bars.
std::vector<TuneNote> Tune(const Theme& theme) {
    // A closing rest counts too, because ParseTune adds an entry of no length where it ends. The
    // tolerance below allows for lengths such as 0.333 that don't add up exactly.
    std::vector<TuneNote> notes = ThemeRenderer::ParseTune(theme.tune, theme.tonic, theme.mode);
    double beats = 0;
    for (const TuneNote& n : notes) beats = std::max(beats, n.beat + n.beats);
    if (std::abs(beats - 8.0 * theme.beatsPerBar) > 1e-6)
        throw std::invalid_argument(theme.name + ": the tune fills " + std::to_string(beats) +
                                    " beats, not eight bars");
    return notes;
}

// The seconds of one pass through the bars laid out.
double PassSeconds(const Theme& theme, const Layout& layout) {
    // 20 bars of 4 beats at 72 beats a minute last 66.67 seconds.
    return static_cast<double>(layout.bars.size()) * theme.beatsPerBar * 60.0 / theme.bpm;
}

}  // namespace

int ThemeRenderer::DegreeToMidi(int degree, int tonic, Mode mode) {
    const int d = degree - 1;
    // Division that rounds down, where C++ would round toward zero. Degree 8 gives octave 1 and
    // step 0, the tonic an octave up; degree 0 gives octave -1 and step 6, the seventh just below
    // the tonic.
    const int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    return tonic + 12 * octave + Steps(mode)[static_cast<std::size_t>(d - 7 * octave)];
}

// Keeps a running beat that notes and rests both advance, so each note's place follows from the
// lengths before it. Bar lines are skipped and not checked against the beat.
std::vector<TuneNote> ThemeRenderer::ParseTune(const std::string& tune, int tonic, Mode mode) {
    std::vector<TuneNote> notes;
    std::istringstream in(tune);
    std::string token;
    double beat = 0;
    while (in >> token) {
        if (token == "|") continue;
        const std::size_t colon = token.find(':');
        double beats = 0;
        try {
            std::size_t used = 0;
            // Thrown inside the try so that a missing length and a bad one give the same message.
            if (colon == std::string::npos) throw std::invalid_argument(token);
            beats = std::stod(token.substr(colon + 1), &used);
            if (used != token.size() - colon - 1 || !(beats > 0))
                throw std::invalid_argument(token);
        } catch (const std::logic_error&) {
            throw std::invalid_argument("tune: \"" + token + "\" needs a length, as in 5:1.5");
        }
        const std::string pitch = token.substr(0, colon);
        if (pitch != "r") {
            std::size_t at = 0;
            while (at < pitch.size() && std::isdigit(static_cast<unsigned char>(pitch[at]))) ++at;
            if (at == 0) throw std::invalid_argument("tune: \"" + token + "\" has no degree");
            int midi = DegreeToMidi(std::stoi(pitch.substr(0, at)), tonic, mode);
            // Marks add up in any order: with tonic 62 in Aeolian, "5#+" is 69 + 1 + 12 = 82.
            for (; at < pitch.size(); ++at) {
                switch (pitch[at]) {
                    case '#':
                        ++midi;
                        break;
                    case 'b':
                        --midi;
                        break;
                    case '+':
                        midi += 12;
                        break;
                    case '-':
                        midi -= 12;
                        break;
                    default:
                        throw std::invalid_argument("tune: \"" + token + "\" does not parse");
                }
            }
            notes.push_back({beat, beats, static_cast<double>(midi)});
        }
        beat += beats;
    }
    // A final rest still counts toward the length.
    if (!notes.empty() && beat > notes.back().beat + notes.back().beats)
        notes.push_back({beat, 0, -1});
    return notes;
}

// Checks the chords and the coda but not the tune, so a theme that Render rejects may still have a
// length here.
double ThemeRenderer::Length(const Theme& theme) {
    return PassSeconds(theme, Arrange(theme, Chords(theme)));
}

Signal ThemeRenderer::Render(const Theme& theme) {
    const std::vector<int> chords = Chords(theme);
    const std::vector<TuneNote> tune = Tune(theme),
                                harmony = ParseTune(Shifted(theme, -2), theme.tonic, theme.mode);
    const Layout layout = Arrange(theme, chords);
    const double beat = 60.0 / theme.bpm, bar = beat * theme.beatsPerBar;
    const double length = PassSeconds(theme, layout);
    // Having a coda is what makes a piece end; without one it loops.
    const bool closes = !theme.coda.empty();
    // The buffer is longer than the piece so that releases and reverb have room past the last bar;
    // FoldLoop or Trim removes the excess.
    Signal out(length + (closes ? RingSeconds : 0) + TailSeconds, 2);
    const int tonic = theme.tonic;
    auto degree = [&](int d) { return DegreeToMidi(d, tonic, theme.mode); };

    // Pad and bass, a few decibels under the tune: one held note a run of bars on the same
    // chord.
    const int barCount = static_cast<int>(layout.bars.size());
    // Equal neighbours are merged so that the pad isn't struck again on an unchanged chord: bars 1
    // 1 4 give one note of two bars and one of a single bar.
    for (int start = 0; start < barCount;) {
        int end = start + 1;
        while (end < barCount && layout.bars[end] == layout.bars[start]) ++end;
        const int root = layout.bars[start];
        double held = (end - start) * bar;
        // The last chord is held 3.5 seconds past its bar. The pad's 2.2 second release then ends
        // at 5.7, inside the 6 seconds that are kept.
        if (closes && end == barCount) held += RingSeconds - 2.5;
        const double at = start * bar;
        // Root, third and fifth, each folded into the same octave, so chords change with small
        // moves instead of leaps. With tonic 62 in Aeolian the chord on 5 is 69, 72, 76 and sounds
        // as 57, 60, 64.
        for (int k : {0, 2, 4})
            Voices::Pad(out,
                        {at, held, Voices::MidiToFrequency(Place(degree(root + k), tonic - 9)),
                         0.055 * theme.padLevel, k == 2 ? 0.2 : -0.2},
                        theme.padBrightness);
        Voices::Pad(out,
                    {at, held, Voices::MidiToFrequency(Place(degree(root), tonic - 21)),
                     0.04 * theme.padLevel, 0},
                    theme.padBrightness * 0.8);
        // The bass window lies five semitones under that of the low pad: for the chord on 1 with
        // tonic 62 the pad plays 50 and the bass 38.
        Voices::Bass(out,
                     {at, held, Voices::MidiToFrequency(Place(degree(root), tonic - 26)), 0.13, 0});
        start = end;
    }

    // The accompaniment, bar by bar from its pattern.
    const std::vector<int> pattern = Numbers(theme.arpeggio, "arpeggio");
    if (theme.accompaniment != Instrument::None && !pattern.empty()) {
        const double step = theme.arpeggioBeats * beat;
        // Rounded, since the division may land just beside a whole number. Four beats in steps of
        // half a beat give 8 steps.
        const int steps = static_cast<int>(std::lround(theme.beatsPerBar / theme.arpeggioBeats));
        for (int b = 0; b < barCount; ++b) {
            const int root = layout.bars[b];
            const int base = Place(degree(root), tonic - 14);
            // Measured before folding, so the chord keeps its shape above `base` whatever octave
            // the root is moved to.
            const int triad[] = {0, degree(root + 2) - degree(root),
                                 degree(root + 4) - degree(root)};
            // A closing piece plays just the first step in its final bar, leaving the held chord
            // to ring alone.
            const bool last = closes && b == barCount - 1;
            for (int s = 0; s < (last ? 1 : steps); ++s) {
                // A pattern shorter than the bar repeats within it, and it starts afresh at each
                // bar.
                const int index = pattern[static_cast<std::size_t>(s) % pattern.size()];
                if (index < 0) continue;  // a rest in the pattern
                // The remainder picks the chord tone and the quotient the octave. Index 4 over a
                // minor triad (0, 3, 7) on 57 is 57 + 3 + 12 = 72.
                const int midi = base + triad[index % 3] + 12 * (index / 3);
                Play(theme.accompaniment, out,
                     TuneVoice(theme.accompaniment, b * bar + s * step, step * 1.5, midi,
                               0.11 * theme.accompanimentLevel, index % 2 ? 0.35 : -0.35));
            }
        }
    }

    // The tower's bell.
    if (theme.tollEveryBars > 0)
        for (int b = 0; b < barCount; b += theme.tollEveryBars)
            Voices::Bell(out, {b * bar, 6.0, Voices::MidiToFrequency(tonic - 12), 0.12, -0.25});

    // The tune, then its answer with the harmony under it.
    auto playTune = [&](const std::vector<TuneNote>& notes, Instrument instrument, int firstBar,
                        double level, double pan) {
        for (const TuneNote& n : notes) {
            // ParseTune marks a closing rest with pitch -1; it only carries length and must not
            // sound.
            if (n.midi < 0) continue;
            Play(instrument, out,
                 TuneVoice(instrument, firstBar * bar + n.beat * beat, n.beats * beat, n.midi,
                           level, pan));
        }
    };
    playTune(tune, theme.lead, layout.tuneBar, TuneLevel(theme.lead), 0.1);
    if (layout.answerBar >= 0) {
        playTune(tune, theme.answer, layout.answerBar, TuneLevel(theme.answer), -0.15);
        // The lead, having given up the tune, plays the harmony two scale steps below at about
        // half its level, on the other side from the answer.
        playTune(harmony, theme.lead, layout.answerBar, TuneLevel(theme.lead) * 0.55, 0.3);
    }
    if (closes) {  // the lantern's chime over the last chord
        const double at = (barCount - 1) * bar;
        Voices::Chime(out, {at, 4.0, Voices::MidiToFrequency(tonic + 12), 0.16, 0.2});
        // 19 semitones is an octave and a fifth, one beat after the octave.
        Voices::Chime(out, {at + beat, 4.0, Voices::MidiToFrequency(tonic + 19), 0.1, -0.2});
    }

    // This must come before the fold or trim, so that the room's tail is wrapped or faded along
    // with the notes. Process returns a separate signal, so `out` isn't changed while it is being
    // read.
    out.Mix(Reverb(theme.room, 0.5).Process(out), theme.wet * 3);
    if (closes) {
        out.Trim(Signal::FrameAt(length + RingSeconds), 1.5);
    } else {
        // What rang past the last bar now sounds under the first bars, as it would on a second
        // pass.
        out.FoldLoop(Signal::FrameAt(length));
    }
    return out;
}

}  // namespace SoundGen
