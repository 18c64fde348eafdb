/*
 * Turns a dry signal into its reverberation alone, as a new two-channel signal. Each channel
 * builds its own delay lines on every call, so no echoes carry over between calls. A sample runs
 * through the combs side by side, which make the decaying echoes, and their sum then runs through
 * the all-passes one after another, which smear the echoes into a denser wash.
 */
#include "Reverb.h"

#include <array>
#include <vector>

namespace SoundGen {
namespace {

// Delays in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr std::array<int, 8> CombDelays = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> AllPassDelays = {556, 441, 341, 225};
constexpr int StereoSpread = 23;

class Comb {
public:
    Comb(int delay, double feedback, double damping)
        : _line(static_cast<std::size_t>(delay), 0.0), _feedback(feedback), _damping(damping) {}
    double Process(double x) {
        const double out = _line[_at];
        // A one-pole low-pass inside the feedback path: each trip round the line loses more treble
        // than bass.
        _store = out * (1 - _damping) + _store * _damping;
        _line[_at] = x + _store * _feedback;
        _at = (_at + 1) % _line.size();
        return out;
    }

private:
    std::vector<double> _line;
    std::size_t _at = 0;
    double _feedback, _damping, _store = 0;
};

class AllPass {
public:
    explicit AllPass(int delay) : _line(static_cast<std::size_t>(delay), 0.0) {}
    double Process(double x) {
        const double delayed = _line[_at];
        _line[_at] = x + delayed * 0.5;
        _at = (_at + 1) % _line.size();
        return delayed - x;
    }

private:
    std::vector<double> _line;
    std::size_t _at = 0;
};

}  // namespace

// Size 0 to 1 gives a feedback of 0.7 to 0.98; at 1 or more the echoes would never die.
Reverb::Reverb(double size, double damping)
    : _feedback(0.7 + 0.28 * size), _damping(0.4 * damping) {}

Signal Reverb::Process(const Signal& dry) const {
    // As long as `dry`, so whatever would ring past its end is lost.
    Signal wet(dry.Seconds(), 2);
    for (int c = 0; c < 2; ++c) {
        const int spread = c == 0 ? 0 : StereoSpread;
        std::vector<Comb> combs;
        for (int d : CombDelays) combs.emplace_back(d + spread, _feedback, _damping);
        std::vector<AllPass> allPasses;
        for (int d : AllPassDelays) allPasses.emplace_back(d + spread);
        // A mono source feeds both sides.
        const int source = dry.Channels() == 2 ? c : 0;
        for (std::size_t i = 0; i < dry.Frames(); ++i) {
            const double x = dry.Sample(source, i) * 0.015;
            double sum = 0;
            for (Comb& comb : combs) sum += comb.Process(x);
            for (AllPass& pass : allPasses) sum = pass.Process(sum);
            wet.Sample(c, i) = static_cast<float>(sum);
        }
    }
    return wet;
}

}  // namespace SoundGen
