/*
 * Measures how loud a signal is heard and scales it to a target. BlockPowers filters the samples
 * and yields block powers, from which Integrated takes a gated mean and MaxMomentary the largest.
 * Match picks one of the two measures and derives a single gain from it.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.h"

namespace SoundGen {
namespace {

constexpr double Silence = -70.0;

// Zero power has no logarithm, so -200 stands for it, below the Silence gate.
double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200.0;
}

// The mean square, summed over the channels, of every 400 ms block, blocks 100 ms apart. A
// sound shorter than one block is one block, padded with silence.
std::vector<double> BlockPowers(const Signal& signal) {
    const std::size_t block = Signal::FrameAt(0.4), step = Signal::FrameAt(0.1);
    const std::size_t frames = std::max(signal.Frames(), block);
    std::vector<double> weighted(frames, 0.0);
    // A mono file plays in both channels: it counts twice.
    const double channelWeight = signal.Channels() == 1 ? 2.0 : 1.0;
    for (int c = 0; c < signal.Channels(); ++c) {
        // New filters for each channel keep one channel's history out of the next.
        Biquad shelf = Biquad::HighShelf(1500, 1 / std::sqrt(2.0), 4.0);
        Biquad highPass = Biquad::HighPass(38, 0.5);
        for (std::size_t i = 0; i < signal.Frames(); ++i) {
            const double y = highPass.Process(shelf.Process(signal.Sample(c, i)));
            weighted[i] += channelWeight * y * y;
        }
    }
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= frames; start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += weighted[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

double GatedMean(const std::vector<double>& powers, double threshold) {
    double sum = 0;
    int count = 0;
    for (double p : powers) {
        if (ToLufs(p) > threshold) sum += p, ++count;
    }
    return count ? sum / count : 0.0;
}

}  // namespace

double Loudness::Integrated(const Signal& signal) {
    const std::vector<double> powers = BlockPowers(signal);
    // The second gate lies 10 below the mean of the blocks that passed the first. With half the
    // blocks at -20 and half at -40, that mean is about -23, the gate about -33, and only the -20
    // blocks count.
    const double relative = ToLufs(GatedMean(powers, Silence)) - 10;
    return std::max(Silence, ToLufs(GatedMean(powers, std::max(Silence, relative))));
}

double Loudness::MaxMomentary(const Signal& signal) {
    const std::vector<double> powers = BlockPowers(signal);
    const double loudest = powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end());
    return std::max(Silence, ToLufs(loudest));
}

double Loudness::PeakDb(const Signal& signal) {
    const double peak = signal.Peak();
    return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

double Loudness::Match(Signal& signal, double lufs, bool momentary, double ceilingDb) {
    const double measured = momentary ? MaxMomentary(signal) : Integrated(signal);
    if (measured <= Silence || signal.Peak() <= 0) return 1.0;
    double gain = std::pow(10.0, (lufs - measured) / 20);
    // Raising -22 to -16 asks for a gain of 2.0, but with a peak of 0.6 and a ceiling of -1.5 dB
    // only 0.84 / 0.6 = 1.4 is allowed, and the smaller wins.
    gain = std::min(gain, std::pow(10.0, ceilingDb / 20) / signal.Peak());
    signal.Scale(gain);
    return gain;
}

}  // namespace SoundGen
