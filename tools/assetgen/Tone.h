#pragma once
// Sounds for the starter assets: mono samples built from a few partials and written as
// 16-bit WAV files.
#include <filesystem>
#include <vector>

namespace AssetGen {

class Tone {
public:
    static constexpr int SampleRate = 22'050;

    explicit Tone(double seconds);

    // Adds a sine partial from `start` for `length` seconds with a linear attack and an
    // exponential decay (`decay` seconds to fall to 1/e), or a flat hold when decay is 0.
    void AddPartial(double frequency, double amplitude, double start, double length, double attack,
                    double decay);
    // A burst of white noise (a deterministic sequence, so files are the same every run).
    void AddNoise(double amplitude, double start, double length, double decay);
    // Scales so the loudest sample reaches `peak` (0..1).
    void Normalise(double peak);

    // Writes the samples; throws std::runtime_error when it cannot.
    void SaveWav(const std::filesystem::path& path) const;

private:
    std::vector<double> _samples;
};

}  // namespace AssetGen
