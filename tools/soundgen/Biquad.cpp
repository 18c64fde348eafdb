/*
 * Computes second-order filter coefficients and applies them sample by sample. The factory methods
 * derive them from a frequency and q through At, the constructor divides them by a0, and Process
 * carries the last two inputs and outputs from call to call, so one filter must serve one
 * continuous stream.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace SoundGen {
namespace {

struct Angle {
    double cosine, alpha;
};

Angle At(double frequency, double q) {
    const double w0 = 2 * std::numbers::pi * frequency / SampleRate;
    return {std::cos(w0), std::sin(w0) / (2 * q)};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

Biquad Biquad::LowPass(double frequency, double q) {
    const auto [c, alpha] = At(frequency, q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::HighPass(double frequency, double q) {
    const auto [c, alpha] = At(frequency, q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::BandPass(double frequency, double q) {
    const auto [c, alpha] = At(frequency, q);
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::HighShelf(double frequency, double q, double gainDb) {
    const auto [c, alpha] = At(frequency, q);
    // The gain far above the frequency is a squared, hence 40 rather than 20: 4 dB gives a = 1.259
    // and a gain of 1.585.
    const double a = std::pow(10.0, gainDb / 40);
    const double root = 2 * std::sqrt(a) * alpha;
    return {a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c),
            a * ((a + 1) + (a - 1) * c - root), (a + 1) - (a - 1) * c + root,
            2 * ((a - 1) - (a + 1) * c),        (a + 1) - (a - 1) * c - root};
}

double Biquad::Process(double x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older slot is filled first; the reverse order would lose the previous sample.
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return y;
}

void Biquad::RetuneBandPass(double frequency, double q) {
    const Biquad fresh = BandPass(frequency, q);
    _b0 = fresh._b0, _b1 = fresh._b1, _b2 = fresh._b2, _a1 = fresh._a1, _a2 = fresh._a2;
}

}  // namespace SoundGen
