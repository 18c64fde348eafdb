/*
 * Mixes sine partials and noise into one buffer of samples and writes it as a WAV file. The
 * constructor fixes the length, the Add methods sum into the buffer, Normalise scales the finished
 * mix and SaveWav writes it. Normalise belongs after the last Add, as anything added later escapes
 * the scaling.
 */
#include "Tone.h"

#include "Painted.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace AssetGen {
namespace {

// Multiplies attack, decay and release. The decay counts from the note's start, not from the end
// of the attack: at t = 0.1 with attack 0.2 and decay 0.5 the level is 0.5 * 0.82 = 0.41.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = decay > 0 ? std::exp(-t / decay) : 1.0;
    // A short release at the end keeps the cut from clicking.
    const double release = std::min(1.0, (length - t) / 0.01);
    return rise * fall * release;
}

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

Tone::Tone(double seconds)
    : _samples(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0) {}

void Tone::AddPartial(double frequency, double amplitude, double start, double length,
                      double attack, double decay) {
    // Rounds down, so the first sample may lie just before start; Envelope gives 0 for it.
    const auto first = static_cast<std::size_t>(std::max(0.0, start * SampleRate));
    for (std::size_t i = first; i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate - start;
        if (t >= length) break;
        _samples[i] += amplitude * Envelope(t, length, attack, decay) *
                       std::sin(2 * std::numbers::pi * frequency * t);
    }
}

void Tone::AddNoise(double amplitude, double start, double length, double decay) {
    // The state must not be 0, or the shifts below would yield 0 for ever. Each call restarts the
    // sequence.
    std::uint32_t state = 0x2545F491u;
    const auto first = static_cast<std::size_t>(std::max(0.0, start * SampleRate));
    for (std::size_t i = first; i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate - start;
        if (t >= length) break;
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        const double noise = static_cast<double>(state) / 4294967295.0 * 2 - 1;
        _samples[i] += amplitude * Envelope(t, length, 0, decay) * noise;
    }
}

void Tone::Normalise(double peak) {
    double loudest = 0;
    for (double s : _samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (loudest <= 0) return;
    for (double& s : _samples) s *= peak / loudest;
}

void Tone::SaveWav(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    const auto dataBytes = static_cast<std::uint32_t>(_samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 bytes are the rest of the header: 4 for WAVE, 24 for the format block and 8 for the
    // data heading.
    WriteLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);  // format block size
    WriteLittleEndian(out, 1, 2);   // PCM
    WriteLittleEndian(out, 1, 2);   // mono
    WriteLittleEndian(out, SampleRate, 4);
    WriteLittleEndian(out, SampleRate * 2, 4);  // bytes a second
    WriteLittleEndian(out, 2, 2);               // bytes a frame
    WriteLittleEndian(out, 16, 2);              // bits a sample
    out.write("data", 4);
    WriteLittleEndian(out, dataBytes, 4);
    for (double s : _samples) {
        // Clamps first, because a louder sample would not fit 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        WriteLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    RecordPainted(path);
}

}  // namespace AssetGen
