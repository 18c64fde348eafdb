#pragma once
// A second-order filter (the audio cookbook's forms), run one sample at a time.
namespace SoundGen {

class Biquad {
public:
    static Biquad LowPass(double frequency, double q);
    static Biquad HighPass(double frequency, double q);
    static Biquad BandPass(double frequency, double q);
    // Raises (or, with negative gain, cuts) everything above `frequency` by `gainDb`.
    static Biquad HighShelf(double frequency, double q, double gainDb);

    double Process(double x);
    // Moves a band-pass to a new centre without losing its state (wind that wanders).
    void RetuneBandPass(double frequency, double q);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace SoundGen
