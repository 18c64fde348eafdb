/*
 * Holds the sample buffer that the voices write into, with the operations that finish a piece and
 * the WAV reader and writer. Sounds are summed into the float channels without limiting, so the
 * level may pass 1 until SaveWav clips it. Both channels keep the same length, since each resize
 * is applied to every channel. FoldLoop and Trim set the final length, so they belong after the
 * last Add or Mix.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>

namespace SoundGen {
namespace {

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Throws rather than read past the end, so LoadWav can use offsets taken from the file without
// checking each one.
std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at, int count) {
    if (at + count > bytes.size()) throw std::runtime_error("the WAV file is cut short");
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

// The channel count is forced to 1 or 2, so there is a first channel for Frames() to ask; a
// negative length gives an empty signal.
Signal::Signal(double seconds, int channels)
    : _data(static_cast<std::size_t>(std::clamp(channels, 1, 2)),
            std::vector<float>(FrameAt(std::max(0.0, seconds)), 0.0f)) {}

// Rounds to the nearest frame, so a length that went through Seconds() comes back as the same
// frame count. Negative times become frame 0.
std::size_t Signal::FrameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * SampleRate));
}

void Signal::Add(std::size_t frame, double value, double pan) {
    if (frame >= Frames()) return;
    if (Channels() == 1) {
        _data[0][frame] += static_cast<float>(value);
        return;
    }
    // Pan -1..1 becomes an angle of 0 to 90 degrees. The factor sqrt 2 makes the centre exactly 1
    // in each channel; hard left gives 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    _data[0][frame] += static_cast<float>(value * std::cos(angle) * std::numbers::sqrt2);
    _data[1][frame] += static_cast<float>(value * std::sin(angle) * std::numbers::sqrt2);
}

// Never lengthens this signal: what would land past its end is dropped.
void Signal::Mix(const Signal& other, double gain, std::size_t offset) {
    for (std::size_t i = 0; i < other.Frames() && offset + i < Frames(); ++i) {
        for (int c = 0; c < Channels(); ++c) {
            double value = 0;
            if (other.Channels() == Channels()) {
                value = other._data[c][i];
            } else if (other.Channels() == 1) {
                value = other._data[0][i];
            } else {
                value = 0.5 * (other._data[0][i] + other._data[1][i]);
            }
            _data[c][offset + i] += static_cast<float>(gain * value);
        }
    }
}

void Signal::FoldLoop(std::size_t loopFrames) {
    if (loopFrames == 0) throw std::invalid_argument("a loop needs a length");
    for (auto& channel : _data) {
        // A signal shorter than the loop is padded with silence, so the result is exactly
        // `loopFrames` long.
        channel.resize(std::max(channel.size(), loopFrames), 0.0f);
        // A tail longer than the loop wraps more than once.
        for (std::size_t i = loopFrames; i < channel.size(); ++i)
            channel[i % loopFrames] += channel[i];
        // With a loop of 4 frames and 10 written, frames 4 and 8 were added to frame 0, and 5 and
        // 9 to frame 1, before this cut.
        channel.resize(loopFrames);
    }
}

void Signal::Trim(std::size_t frames, double fadeSeconds) {
    // The fade can't be longer than what is kept. With no fade frames the loop below doesn't run,
    // so nothing is divided by zero.
    const std::size_t fade = std::min(frames, FrameAt(fadeSeconds));
    for (auto& channel : _data) {
        channel.resize(frames, 0.0f);
        for (std::size_t i = 0; i < fade; ++i) {
            // A raised-cosine fade: no corner at either end.
            // The last sample reaches silence exactly.
            const double x = static_cast<double>(i + 1) / static_cast<double>(fade);
            // For a fade of 4 frames the factors are about 0.85, 0.5, 0.15 and 0.
            channel[frames - fade + i] *=
                static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
        }
    }
}

void Signal::Scale(double gain) {
    for (auto& channel : _data)
        for (float& s : channel) s = static_cast<float>(s * gain);
}

// The largest absolute sample in any channel; 0 for an empty signal.
double Signal::Peak() const {
    double peak = 0;
    for (const auto& channel : _data)
        for (float s : channel) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

void Signal::SaveWav(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    const auto channels = static_cast<std::uint32_t>(Channels());
    const auto dataBytes = static_cast<std::uint32_t>(Frames() * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format block and 8
    // for the data header make 36.
    WriteLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);  // format block size
    WriteLittleEndian(out, 1, 2);   // PCM
    WriteLittleEndian(out, channels, 2);
    WriteLittleEndian(out, SampleRate, 4);
    WriteLittleEndian(out, SampleRate * channels * 2, 4);  // bytes a second
    WriteLittleEndian(out, channels * 2, 2);               // bytes a frame
    WriteLittleEndian(out, 16, 2);                         // bits a sample
    out.write("data", 4);
    WriteLittleEndian(out, dataBytes, 4);
    for (std::size_t i = 0; i < Frames(); ++i) {
        for (const auto& channel : _data) {
            // Without the clamp a loud sample would not fit 16 bits and would wrap to the opposite
            // sign.
            const double s = std::clamp(static_cast<double>(channel[i]), -1.0, 1.0);
            const auto value = static_cast<std::int16_t>(std::lround(s * 32767));
            WriteLittleEndian(out, static_cast<std::uint16_t>(value), 2);
        }
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Walks the file's chunks, skipping the ones it doesn't know, and returns at the first data chunk.
Signal Signal::LoadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(path.string() + " is not a WAV file");
    int channels = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // 1 is plain PCM and 0xfffe the extensible format tag; the sample width is checked
            // below for both.
            if (ReadLittleEndian(bytes, body, 2) != 1 && ReadLittleEndian(bytes, body, 2) != 0xfffe)
                throw std::runtime_error(path.string() + " is not PCM");
            channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            if (ReadLittleEndian(bytes, body + 4, 4) != SampleRate ||
                ReadLittleEndian(bytes, body + 14, 2) != 16 || channels < 1 || channels > 2)
                throw std::runtime_error(path.string() + " is not 16-bit 44.1 kHz mono or stereo");
        } else if (id == "data") {
            if (channels == 0) throw std::runtime_error(path.string() + ": data before format");
            // The size in the header may exceed what the file holds, so the smaller one counts,
            // and an incomplete last frame is dropped.
            const std::size_t frames = std::min(size, bytes.size() - body) / (2 * channels);
            Signal signal(static_cast<double>(frames) / SampleRate, channels);
            signal._data.assign(channels, std::vector<float>(frames));
            for (std::size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    const auto raw = static_cast<std::int16_t>(
                        ReadLittleEndian(bytes, body + (i * channels + c) * 2, 2));
                    // Dividing by 32768 takes -32768 to exactly -1, so loaded samples stay within
                    // -1 to 1.
                    signal._data[c][i] = static_cast<float>(raw / 32768.0);
                }
            }
            return signal;
        }
        // Chunks are padded to an even length: a 5-byte body is followed by one filler byte.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path.string() + " has no sound data");
}

}  // namespace SoundGen
