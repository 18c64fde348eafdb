/*
 * Builds the instruments by adding sine waves. Each voice picks its partials' frequencies,
 * strengths and envelopes and hands them to Partial, which does the sample loop; the flute also
 * adds filtered noise of its own. Everything is added to what the signal already holds, so notes
 * may overlap and be written in any order. Sound past the signal's end is dropped, so the caller
 * has to leave room for releases.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace SoundGen {
namespace {

constexpr double Nyquist = SampleRate / 2.0;
constexpr double TwoPi = 2 * std::numbers::pi;

// The loudness of a partial over time. A note lasts `hold` plus `release`, so it sounds on beyond
// its written length.
struct Envelope {
    double attack = 0.005;  // seconds of linear rise
    double decay = 0;       // seconds to fall to 1/e after the attack; 0 holds
    double hold = 1;        // seconds until the release starts
    double release = 0.1;   // seconds of raised-cosine fall
    double Level(double t) const {
        if (t < 0 || t >= hold + release) return 0;
        double level = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
        // The fade multiplies the level reached so far instead of replacing it, so a note released
        // during its attack or decay doesn't jump.
        if (t > hold) level *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - hold) / release);
        return level;
    }
    double End() const { return hold + release; }
};

// A sine partial, placed on both channels by equal-power panning. `vibrato` is a depth (a
// fraction of the frequency) reached `vibratoDelay` seconds in, at 5 Hz.
void Partial(Signal& out, double start, double frequency, double amplitude, double pan,
             const Envelope& envelope, double phase = 0, double vibrato = 0,
             double vibratoDelay = 0.3) {
    // A partial near or above half the sample rate would fold back as a false lower tone, so those
    // from 19845 Hz (0.9 of Nyquist) are left out.
    if (frequency <= 0 || frequency * (1 + vibrato) >= Nyquist * 0.9 || amplitude == 0) return;
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    const double left = std::cos(angle) * std::numbers::sqrt2;
    const double right = std::sin(angle) * std::numbers::sqrt2;
    const std::size_t first = Signal::FrameAt(start);
    const std::size_t count = Signal::FrameAt(envelope.End());
    for (std::size_t i = 0; i < count && first + i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double wobble = 0;
        // The sway starts at `vibratoDelay` and grows over 0.4 seconds: with a delay of 0.25 the
        // note is steady until then and sways fully from 0.65.
        if (vibrato > 0) {
            // The phase of a frequency swaying by `depth`: the integral of the sway.
            const double depth = vibrato * std::min(1.0, std::max(0.0, t - vibratoDelay) / 0.4);
            wobble = depth * frequency / 5.0 * (1 - std::cos(TwoPi * 5.0 * t)) / 2;
        }
        const double value =
            amplitude * envelope.Level(t) * std::sin(TwoPi * (frequency * t + wobble) + phase);
        if (out.Channels() == 1) {
            out.Sample(0, first + i) += static_cast<float>(value);
        } else {
            out.Sample(0, first + i) += static_cast<float>(value * left);
            out.Sample(1, first + i) += static_cast<float>(value * right);
        }
    }
}

// Partials of an inharmonic struck body: {ratio, amplitude, decay in seconds}.
struct Mode {
    // Keys uses `decay` as it stands; Struck takes it as the figure for a note of 4 seconds.
    double ratio, amplitude, decay;
};

template <std::size_t N>
void Struck(Signal& out, const Note& note, const Mode (&modes)[N], double attack) {
    for (std::size_t i = 0; i < N; ++i) {
        const Mode& m = modes[i];
        // Longer notes ring in proportion: a decay of 4.0 becomes 6 seconds for a note of 6.
        const double decay = m.decay * note.length / 4;
        Envelope e{attack, decay, note.length, std::min(0.5, note.length / 4)};
        // Each partial starts at a different phase, so their crests don't line up at the strike.
        Partial(out, note.start, note.frequency * m.ratio, note.amplitude * m.amplitude, note.pan,
                e, 0.7 * static_cast<double>(i));
    }
}

}  // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 57 is 220. Fractions of a semitone work too.
double Voices::MidiToFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// Three slightly mistuned copies, spread left to right, beat slowly against each other and make
// the pad wide. The 1.4 second attack means a shorter note never reaches full level.
void Voices::Pad(Signal& out, const Note& note, double brightness) {
    const double detune[] = {-0.004, 0.0, 0.0045};
    const double pans[] = {-0.7, 0.0, 0.7};
    const Envelope e{1.4, 0, note.length, 2.2};
    for (int v = 0; v < 3; ++v) {
        for (int n = 1; n <= 7; ++n) {
            // Higher `brightness` keeps more of the upper harmonics: at 0.45 the second has 0.225
            // of the first's strength. Dividing by 3 shares the level among the copies.
            const double amplitude = note.amplitude / n * std::pow(brightness, n - 1) / 3;
            Partial(out, note.start, note.frequency * n * (1 + detune[v]), amplitude,
                    std::clamp(note.pan + pans[v], -1.0, 1.0), e, 1.3 * v + 0.4 * n);
        }
    }
}

// The upper partials die sooner and lie slightly sharp, as on a stiff string: the first decays in
// 1.6 seconds, the sixth in about 0.38 and at 6.09 times the pitch instead of 6.
void Voices::Pluck(Signal& out, const Note& note) {
    for (int n = 1; n <= 6; ++n) {
        const Envelope e{0.003, 1.6 / std::pow(n, 0.8), note.length, 0.25};
        Partial(out, note.start, note.frequency * n * (1 + 0.0004 * n * n),
                note.amplitude / std::pow(n, 1.4), note.pan, e);
    }
}

void Voices::Keys(Signal& out, const Note& note) {
    // The 7.1 partial is gone after a few hundredths of a second and is heard only as the hammer's
    // knock.
    const Mode modes[] = {{1.0, 1.0, 1.8}, {2.0, 0.22, 0.7}, {3.0, 0.07, 0.35}, {7.1, 0.04, 0.06}};
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        const Envelope e{0.004, modes[i].decay, note.length, 0.3};
        Partial(out, note.start, note.frequency * modes[i].ratio,
                note.amplitude * modes[i].amplitude, note.pan, e);
    }
}

void Voices::Flute(Signal& out, const Note& note) {
    const double shape[][2] = {{1, 1.0}, {2, 0.22}, {3, 0.07}, {4, 0.02}};
    // Short notes get a shorter release: 0.2 seconds for a note of 0.6, and 0.25 from 0.9 up.
    const Envelope e{0.07, 0, note.length, std::min(0.25, 0.1 + note.length / 6)};
    for (const auto& h : shape)
        Partial(out, note.start, note.frequency * h[0], note.amplitude * h[1], note.pan, e, 0,
                0.005, 0.25);
    // The breath: a little noise around the note, strongest at the attack.
    Noise noise(static_cast<std::uint32_t>(note.frequency * 1000 + note.start * 77));
    Biquad band = Biquad::BandPass(std::min(note.frequency * 2, 8000.0), 2.0);
    const Envelope breath{0.03, 0.15, note.length, 0.1};
    const std::size_t first = Signal::FrameAt(note.start);
    for (std::size_t i = 0; i < Signal::FrameAt(breath.End()) && first + i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The breath peaks at 0.12 of the note's amplitude; after 0.2 seconds the part above the
        // 0.02 floor drops to a fifth.
        const double level = 0.02 + 0.1 * breath.Level(t) * (t < 0.2 ? 1.0 : 0.2);
        out.Add(first + i, note.amplitude * level * band.Process(noise.Next()) * e.Level(t),
                note.pan);
    }
}

// Eight harmonics falling off faster than 1/n (the second at 0.375, the third at 0.19), with a
// slow swell and a late vibrato.
void Voices::Bowed(Signal& out, const Note& note) {
    const Envelope e{0.35, 0, note.length, 0.6};
    for (int n = 1; n <= 8; ++n)
        Partial(out, note.start, note.frequency * n, note.amplitude / n * std::pow(0.75, n - 1),
                note.pan, e, 0.5 * n, 0.004, 0.4);
}

void Voices::Bass(Signal& out, const Note& note) {
    // No decay, so the bass stays at full level for as long as the chord is held.
    const Envelope e{0.06, 0, note.length, 0.5};
    Partial(out, note.start, note.frequency, note.amplitude, note.pan, e);
    Partial(out, note.start, note.frequency * 2, note.amplitude * 0.25, note.pan, e);
    Partial(out, note.start, note.frequency * 3, note.amplitude * 0.08, note.pan, e);
}

// The partial an octave below the note rings longest and the high ones fade first, so the tone
// darkens as it dies. For a toll of 6 seconds the lowest decays in 6 seconds, the highest in 0.45.
void Voices::Bell(Signal& out, const Note& note) {
    const Mode modes[] = {{0.5, 0.6, 4.0},   {1.0, 1.0, 2.6},  {1.19, 0.55, 2.0}, {1.5, 0.3, 1.6},
                          {2.0, 0.45, 1.3},  {2.51, 0.2, 0.9}, {2.66, 0.18, 0.8}, {3.01, 0.14, 0.6},
                          {4.17, 0.09, 0.4}, {5.43, 0.05, 0.3}};
    Struck(out, note, modes, 0.002);
}

// The ratios are those of a free metal bar. On notes from about 2222 Hz the highest one is dropped
// by Partial's limit.
void Voices::Chime(Signal& out, const Note& note) {
    const Mode modes[] = {
        {1.0, 1.0, 1.4}, {2.756, 0.35, 0.6}, {5.404, 0.15, 0.3}, {8.933, 0.06, 0.15}};
    Struck(out, note, modes, 0.001);
}

}  // namespace SoundGen
