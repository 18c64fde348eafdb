#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Reverb.h"
#include "Voices.h"

namespace SoundGen {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double Seconds(std::size_t frame) {
    return static_cast<double>(frame) / SampleRate;
}

// A burst of filtered noise from `start`, falling to 1/e every `decay` seconds.
void Burst(Signal& out, Noise& noise, Biquad filter, double start, double length, double decay,
           double amplitude) {
    const std::size_t first = Signal::FrameAt(start);
    for (std::size_t i = 0; i < Signal::FrameAt(length) && first + i < out.Frames(); ++i) {
        const double t = Seconds(i);
        const double release = std::min(1.0, (length - t) / 0.005);
        out.Add(first + i,
                amplitude * std::exp(-t / decay) * release * filter.Process(noise.Next()));
    }
}

// A struck sine ping (a click's body, a shard of glass).
void Ping(Signal& out, double start, double frequency, double decay, double amplitude) {
    Voices::Chime(out, {start, decay * 4 / 1.4, frequency, amplitude, 0});
}

void Sine(Signal& out, double start, double length, double frequency, double decay,
          double amplitude) {
    const std::size_t first = Signal::FrameAt(start);
    for (std::size_t i = 0; i < Signal::FrameAt(length) && first + i < out.Frames(); ++i) {
        const double t = Seconds(i);
        const double edge = std::min({1.0, t / 0.002, (length - t) / 0.005});
        out.Add(first + i,
                amplitude * edge * std::exp(-t / decay) * std::sin(TwoPi * frequency * t));
    }
}

// A held tone that repeats exactly every `loop` seconds: every partial is tuned to a whole
// number of cycles in the loop, so the end runs into the start without a seam.
void Drone(Signal& out, double frequency, double amplitude, double loop) {
    const double detune[] = {-0.003, 0.0, 0.0035};
    for (int v = 0; v < 3; ++v) {
        for (int n = 1; n <= 4; ++n) {
            const double f = std::round(frequency * n * (1 + detune[v]) * loop) / loop;
            const double a = amplitude / (n * n) / 3;
            for (std::size_t i = 0; i < Signal::FrameAt(loop) && i < out.Frames(); ++i)
                out.Add(i, a * std::sin(TwoPi * f * Seconds(i) + v + n), v - 1.0);
        }
    }
}

// A little of a room's answer mixed back into a mono effect.
void Room(Signal& out, double size, double amount) {
    const Signal wet = Reverb(size, 0.5).Process(out);
    out.Mix(wet, amount * 3);
}

}  // namespace

Signal Effects::ButtonClick() {
    // A soft wooden tick: a short high body and a breath of noise.
    Signal out(0.08, 1);
    Noise noise(11);
    Sine(out, 0, 0.07, 1350, 0.008, 0.6);
    Sine(out, 0, 0.04, 2900, 0.004, 0.25);
    Burst(out, noise, Biquad::BandPass(3200, 1.2), 0, 0.03, 0.003, 0.5);
    return out;
}

Signal Effects::MessagePop() {
    // Two soft rising notes, like a drop on still water.
    Signal out(0.35, 1);
    Voices::Keys(out, {0.0, 0.09, 784.0, 0.5, 0});
    Voices::Keys(out, {0.07, 0.12, 1174.7, 0.45, 0});
    Room(out, 0.3, 0.2);
    return out;
}

Signal Effects::LanternChime() {
    Signal out(2.2, 1);
    Voices::Chime(out, {0.0, 1.9, 1046.5, 0.5, 0});
    Voices::Chime(out, {0.14, 1.7, 1568.0, 0.28, 0});
    Room(out, 0.6, 0.3);
    return out;
}

Signal Effects::Footsteps() {
    // Four steps on the pier's boards: a low thump, the grit of the boards, a faint creak.
    Signal out(2.3, 1);
    Noise noise(23);
    const double times[] = {0.0, 0.52, 1.01, 1.55};
    for (int i = 0; i < 4; ++i) {
        const double at = times[i], level = i % 2 ? 0.8 : 1.0;
        Sine(out, at, 0.12, 92, 0.035, 0.7 * level);
        Sine(out, at, 0.08, 160, 0.02, 0.3 * level);
        Burst(out, noise, Biquad::LowPass(1100, 0.7), at, 0.09, 0.02, 0.9 * level);
        Burst(out, noise, Biquad::BandPass(420 + 40 * i, 6), at + 0.03, 0.14, 0.05, 0.25 * level);
    }
    Room(out, 0.3, 0.15);
    return out;
}

Signal Effects::Foghorn() {
    // A diaphone across the water: a low reed whose harmonics cluster around 400 Hz.
    Signal out(4.2, 1);
    const double root = 98.0;
    for (int n = 1; n <= 14; ++n) {
        const double f = root * n;
        const double formant = std::exp(-std::pow(std::log(f / 400.0), 2) / 0.5);
        const double amplitude = (0.6 / n + formant) * 0.25;
        const std::size_t count = Signal::FrameAt(3.2);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = Seconds(i);
            const double rise = std::min(1.0, t / 0.35);
            const double fall =
                t > 2.3 ? 0.5 + 0.5 * std::cos(std::numbers::pi * (t - 2.3) / 0.9) : 1;
            // The horn scoops up to pitch as the air comes.
            const double scoop = 1 - 0.03 * std::exp(-t / 0.15);
            out.Add(i, amplitude * rise * fall * std::sin(TwoPi * f * scoop * t + n));
        }
    }
    Room(out, 0.92, 0.5);
    return out;
}

Signal Effects::GlassCrack() {
    // The crack, the glass ringing, then the small shards.
    Signal out(1.6, 1);
    Noise noise(37);
    Burst(out, noise, Biquad::HighPass(2200, 0.7), 0, 0.05, 0.012, 1.0);
    Noise spread(41);
    for (int i = 0; i < 10; ++i) {
        const double f = 2600 + 2200 * (spread.Next() + 1);
        Ping(out, 0.004 * i, f, 0.06 + 0.12 * (spread.Next() + 1), 0.12);
    }
    for (int i = 0; i < 7; ++i) {
        const double at = 0.18 + 0.11 * i + 0.04 * spread.Next();
        Ping(out, at, 3200 + 1500 * (spread.Next() + 1), 0.07, 0.1 * (1 - i / 9.0));
    }
    Room(out, 0.5, 0.25);
    return out;
}

Signal Effects::RadioClicks() {
    // Wren's set: three bursts of static, each keyed on and off with a click.
    Signal out(1.9, 1);
    Noise noise(53);
    const double bursts[][2] = {{0.0, 0.34}, {0.52, 0.9}, {1.12, 1.62}};
    for (const auto& b : bursts) {
        Biquad band = Biquad::BandPass(1900, 0.8);
        Noise crackle(static_cast<std::uint32_t>(b[0] * 1000 + 7));
        const std::size_t first = Signal::FrameAt(b[0]);
        for (std::size_t i = 0; i < Signal::FrameAt(b[1] - b[0]); ++i) {
            const double t = Seconds(i);
            const double edge = std::min({1.0, t / 0.004, (b[1] - b[0] - t) / 0.004});
            // Static swells and drops as the signal fades in and out.
            const double flutter = 0.6 + 0.4 * std::sin(TwoPi * 13 * t + b[0] * 9);
            const double pop = crackle.Next() > 0.997 ? 3.0 : 1.0;
            out.Add(first + i, 0.35 * edge * flutter * pop * band.Process(noise.Next()));
        }
        Sine(out, b[0], 0.012, 2400, 0.002, 0.7);
        Sine(out, b[1], 0.012, 1800, 0.002, 0.6);
    }
    return out;
}

Signal Effects::Waves() {
    // One wave coming in, breaking, and drawing back over the shingle.
    Signal out(5.5, 1);
    Noise noise(61);
    Biquad low = Biquad::LowPass(380, 0.7), bright = Biquad::LowPass(1600, 0.7);
    Biquad hiss = Biquad::HighPass(2500, 0.7);
    const std::size_t count = Signal::FrameAt(5.3);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = Seconds(i);
        const double swell =
            t < 1.6 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 1.6) : std::exp(-(t - 1.6) / 1.3);
        const double brightness = std::clamp(swell * 1.2 - 0.2, 0.0, 1.0);
        const double foam =
            t < 1.5 ? 0.0 : std::exp(-(t - 1.5) / 0.9) * std::min(1.0, (t - 1.5) / 0.1);
        const double x = noise.Next();
        double value = swell * ((1 - brightness) * low.Process(x) + brightness * bright.Process(x));
        value += 0.25 * foam * hiss.Process(x);
        const double end = std::min(1.0, (5.3 - t) / 0.3);
        out.Add(i, 0.9 * value * end);
    }
    return out;
}

Signal Effects::BellToll() {
    // The tower's cracked bell, struck once: a bronze partial set, a clang, a long hum.
    Signal out(9.0, 1);
    Noise noise(71);
    Voices::Bell(out, {0.0, 7.0, 196.0, 0.45, 0});
    // The crack: two near partials beating against each other.
    Voices::Chime(out, {0.0, 3.0, 392.0 * 1.013, 0.06, 0});
    Burst(out, noise, Biquad::BandPass(1500, 1.5), 0, 0.04, 0.01, 0.4);
    Room(out, 0.88, 0.45);
    return out;
}

Signal Effects::FireCrackle() {
    // A fire taking hold: a low roar that flickers, and the snap of burning wood.
    Signal out(3.8, 1);
    Noise noise(83), pops(89);
    Biquad roar = Biquad::LowPass(320, 0.7);
    const std::size_t count = Signal::FrameAt(3.6);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = Seconds(i);
        const double flicker =
            0.7 + 0.2 * std::sin(TwoPi * 1.3 * t) + 0.1 * std::sin(TwoPi * 3.7 * t);
        const double edge = std::min({1.0, t / 0.4, (3.6 - t) / 0.7});
        out.Add(i, 0.8 * edge * flicker * roar.Process(noise.Next()));
    }
    for (int i = 0; i < 46; ++i) {
        const double at = 0.1 + 3.3 * (pops.Next() + 1) / 2;
        const double size = (pops.Next() + 1) / 2;
        const double edge = std::min({1.0, at / 0.4, (3.6 - at) / 0.7});
        Burst(out, noise, Biquad::HighPass(1800 + 2500 * size, 0.7), at, 0.01, 0.002 + 0.004 * size,
              edge * (0.25 + 0.6 * size));
        if (size > 0.8) Burst(out, noise, Biquad::BandPass(900, 2), at, 0.04, 0.012, edge * 0.5);
    }
    return out;
}

Signal Effects::Wind() {
    constexpr double Loop = 24.0;
    Signal out(Loop + 8.0, 2);
    // The wind: noise through a band that wanders, each channel its own gusts. Every
    // movement repeats within the loop, and the noise itself stops at the loop's end, so
    // only the filters' and the room's ringing is folded back onto the start.
    for (int c = 0; c < 2; ++c) {
        Noise noise(static_cast<std::uint32_t>(97 + c));
        Biquad band = Biquad::BandPass(500, 1.2);
        Biquad rumble = Biquad::LowPass(160, 0.7);
        const std::size_t loopFrames = Signal::FrameAt(Loop);
        for (std::size_t i = 0; i < Signal::FrameAt(Loop + 8.0); ++i) {
            const double t = Seconds(i % loopFrames);
            const double phase = c * 1.7;
            const double gust = 0.55 + 0.3 * std::sin(TwoPi * t / Loop * 2 + phase) +
                                0.15 * std::sin(TwoPi * t / Loop * 5 + 2 * phase);
            if (i % loopFrames % 64 == 0)
                band.RetuneBandPass(420 + 260 * gust + 80 * std::sin(TwoPi * t / Loop * 3 + phase),
                                    1.4);
            const double x = Seconds(i) < Loop ? noise.Next() : 0.0;
            out.Sample(c, i) +=
                static_cast<float>(0.5 * gust * band.Process(x) + 0.35 * rumble.Process(x));
        }
    }
    // A low fifth under it, and a lantern chiming far off twice a loop.
    Drone(out, Voices::MidiToFrequency(38), 0.05, Loop);
    Drone(out, Voices::MidiToFrequency(45), 0.035, Loop);
    Voices::Chime(out, {5.0, 4.0, Voices::MidiToFrequency(81), 0.03, 0.5});
    Voices::Chime(out, {5.4, 4.0, Voices::MidiToFrequency(86), 0.02, 0.5});
    Voices::Chime(out, {17.0, 4.0, Voices::MidiToFrequency(79), 0.03, -0.5});
    out.Mix(Reverb(0.85, 0.6).Process(out), 0.5);
    out.FoldLoop(Signal::FrameAt(Loop));
    return out;
}

}  // namespace SoundGen
