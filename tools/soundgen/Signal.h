#pragma once
// A sound being made: one or two channels of float samples at the game's 44.1 kHz.
#include <cstddef>
#include <filesystem>
#include <vector>

namespace SoundGen {

inline constexpr int SampleRate = 44'100;

class Signal {
public:
    Signal(double seconds, int channels);

    int Channels() const { return static_cast<int>(_data.size()); }
    std::size_t Frames() const { return _data.front().size(); }
    double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
    static std::size_t FrameAt(double seconds);

    float Sample(int channel, std::size_t frame) const { return _data[channel][frame]; }
    float& Sample(int channel, std::size_t frame) { return _data[channel][frame]; }
    // Adds a mono value, placed by `pan` (-1 left .. 1 right, equal power) on two channels.
    // Frames past the end are dropped.
    void Add(std::size_t frame, double value, double pan = 0);
    // Adds `other` times `gain`, starting at `offset` frames; channel counts may differ
    // (a mono source is heard in both channels, stereo is folded down to mono).
    void Mix(const Signal& other, double gain, std::size_t offset = 0);

    // Turns the first `loopFrames` into a loop: what rings on past them (a release, a
    // reverb's tail) is added back onto the start, so playing the loop over and over
    // sounds like one endless performance, with no seam. Everything written must start
    // inside the loop; the rest is dropped.
    void FoldLoop(std::size_t loopFrames);
    // Keeps only the first `frames`, after fading the last `fadeSeconds` to silence.
    void Trim(std::size_t frames, double fadeSeconds);
    void Scale(double gain);
    double Peak() const;

    // 16-bit PCM; throws std::runtime_error when the file cannot be written.
    void SaveWav(const std::filesystem::path& path) const;
    // Reads a 16-bit PCM WAV file (what sox decodes an OGG to); throws when it is not one.
    static Signal LoadWav(const std::filesystem::path& path);

private:
    std::vector<std::vector<float>> _data;
};

}  // namespace SoundGen
