#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

#include "soundgen/Catalogue.h"
#include "soundgen/Loudness.h"
#include "soundgen/Signal.h"
#include "soundgen/Theme.h"
#include "soundgen/Voices.h"
#include "support/TempDirectory.h"

using namespace SoundGen;

namespace {

Signal Sine(double seconds, int channels, double frequency, double amplitude, bool leftOnly) {
    Signal s(seconds, channels);
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * i / SampleRate);
        s.Sample(0, i) = static_cast<float>(v);
        if (channels == 2 && !leftOnly) s.Sample(1, i) = static_cast<float>(v);
    }
    return s;
}

Theme SmallTheme() {
    Theme t;
    t.name = "test";
    t.tonic = 62, t.mode = Mode::Dorian, t.bpm = 240, t.beatsPerBar = 2;
    t.chords = "1 7 4 1 3 7 1 1";
    t.tune = "5:1 3:1 | 2:2 | 1:2 | 1:2 | 3:1 5:1 | 4:2 | 1:1 2:1 | 1:2";
    t.arpeggio = "0 2 3 2", t.arpeggioBeats = 0.5;
    t.introBars = 2;
    return t;
}

}  // namespace

// The reference points of the loudness standard: a full-scale 1 kHz tone in one channel of a
// stereo file reads -3.01 LUFS; the game plays a mono file in both channels, so it counts
// twice; the level follows the amplitude decibel for decibel.
TEST(SoundGenLoudness, ReadsTheStandardsReferenceTones) {
    struct Case {
        int channels;
        double amplitude;
        bool leftOnly;
        double lufs;
    };
    for (const Case& c : {Case{2, 1.0, true, -3.01}, Case{2, 1.0, false, 0.0},
                          Case{1, 1.0, false, 0.0}, Case{2, 0.1, true, -23.01}}) {
        const Signal s = Sine(3.0, c.channels, 997, c.amplitude, c.leftOnly);
        EXPECT_NEAR(Loudness::Integrated(s), c.lufs, 0.1)
            << c.channels << " channels at " << c.amplitude;
        EXPECT_NEAR(Loudness::MaxMomentary(s), c.lufs, 0.1);
    }
}

TEST(SoundGenLoudness, SilenceIsGatedOutAndAPeakCeilingWins) {
    Signal tone = Sine(4.0, 1, 997, 0.1, false);
    Signal padded(8.0, 1);
    padded.Mix(tone, 1.0);
    // Only the blocks that straddle the tone's edges pull it down; ungated, the silence
    // would take 3 dB off.
    EXPECT_NEAR(Loudness::Integrated(padded), Loudness::Integrated(tone), 0.3);
    EXPECT_LE(Loudness::Integrated(Signal(2.0, 2)), -70.0);

    Signal quiet = tone;
    Loudness::Match(quiet, -16, false, -1.0);
    EXPECT_NEAR(Loudness::Integrated(quiet), -16, 0.1);
    // A tone this loud would have to peak above -1 dBFS: the ceiling holds it back.
    Signal loud = tone;
    Loudness::Match(loud, 0, false, -1.0);
    EXPECT_NEAR(Loudness::PeakDb(loud), -1.0, 0.01);
    EXPECT_NEAR(Loudness::Integrated(loud), -1.0, 0.1);
}

// What rings past a loop's end must come back at its start, sample for sample, or the loop
// clicks or loses its tail each time round.
TEST(SoundGenSignal, FoldingALoopBringsItsTailBackToTheStart) {
    Signal s(2.5, 1);
    Voices::Pluck(s, {0.8, 1.0, 440, 0.5, 0});
    const Signal before = s;
    const std::size_t loop = Signal::FrameAt(1.0);
    s.FoldLoop(loop);
    ASSERT_EQ(s.Frames(), loop);
    for (std::size_t i : {std::size_t{0}, std::size_t{100}, loop / 2, loop - 1}) {
        const double expected =
            before.Sample(0, i) + before.Sample(0, loop + i) +
            (2 * loop + i < before.Frames() ? before.Sample(0, 2 * loop + i) : 0);
        EXPECT_FLOAT_EQ(s.Sample(0, i), static_cast<float>(expected)) << i;
    }
    EXPECT_NE(s.Sample(0, 100), before.Sample(0, 100)) << "the note's tail was not folded";
    EXPECT_THROW(s.FoldLoop(0), std::invalid_argument);
}

TEST(SoundGenSignal, AWavFileReadsBackAsWritten) {
    Platform::Testing::TempDirectory dir("soundgen");
    Signal s = Sine(0.25, 2, 440, 0.5, true);
    s.SaveWav(dir.Path() / "tone.wav");
    const Signal back = Signal::LoadWav(dir.Path() / "tone.wav");
    ASSERT_EQ(back.Channels(), 2);
    ASSERT_EQ(back.Frames(), s.Frames());
    for (std::size_t i = 0; i < s.Frames(); i += 997) {
        EXPECT_NEAR(back.Sample(0, i), s.Sample(0, i), 1.0 / 16384);
        EXPECT_EQ(back.Sample(1, i), 0.0f);
    }
    std::ofstream(dir.Path() / "text.wav") << "not a sound";
    EXPECT_THROW(Signal::LoadWav(dir.Path() / "text.wav"), std::runtime_error);
}

TEST(SoundGenTheme, TuneTokensNameScaleDegreesAndLengths) {
    struct Case {
        const char* tune;
        double midi, beat, beats;
    };
    // D dorian from D4 (62): D E F G A B C.
    for (const Case& c :
         {Case{"1:1", 62, 0, 1}, Case{"3:2", 65, 0, 2}, Case{"6-:1", 59, 0, 1},
          Case{"r:1.5 5#+:.5", 82, 1.5, 0.5}, Case{"| 8:1 |", 74, 0, 1}, Case{"7b:1", 71, 0, 1}}) {
        const auto notes = ThemeRenderer::ParseTune(c.tune, 62, Mode::Dorian);
        ASSERT_FALSE(notes.empty()) << c.tune;
        EXPECT_EQ(notes[0].midi, c.midi) << c.tune;
        EXPECT_EQ(notes[0].beat, c.beat) << c.tune;
        EXPECT_EQ(notes[0].beats, c.beats) << c.tune;
    }
    for (const char* bad : {"x:1", "5", "5:0", "5:abc", "5?:1", ":1", "5:1x"})
        EXPECT_THROW(ThemeRenderer::ParseTune(bad, 62, Mode::Dorian), std::invalid_argument) << bad;
    EXPECT_EQ(ThemeRenderer::DegreeToMidi(0, 62, Mode::Dorian), 60);
    EXPECT_EQ(ThemeRenderer::DegreeToMidi(-6, 62, Mode::Aeolian), 50);
}

TEST(SoundGenTheme, AScoreThatDoesNotAddUpIsRefused) {
    Theme shortTune = SmallTheme();
    shortTune.tune = "5:1 3:1";
    EXPECT_THROW(ThemeRenderer::Render(shortTune), std::invalid_argument);
    Theme sevenChords = SmallTheme();
    sevenChords.chords = "1 7 4 1 3 7 1";
    EXPECT_THROW(ThemeRenderer::Render(sevenChords), std::invalid_argument);
    Theme badChord = SmallTheme();
    badChord.chords = "1 7 4 1 3 7 1 9";
    EXPECT_THROW(ThemeRenderer::Render(badChord), std::invalid_argument);
}

// A looped theme is exactly its bars long and runs from its last sample into its first no
// more abruptly than from any sample to the next inside it.
TEST(SoundGenTheme, ALoopedThemeIsSeamless) {
    const Theme theme = SmallTheme();
    const Signal s = ThemeRenderer::Render(theme);
    // Two bars of introduction, the tune twice: 18 bars of two beats at 240 a minute.
    EXPECT_DOUBLE_EQ(ThemeRenderer::Length(theme), 9.0);
    ASSERT_EQ(s.Frames(), Signal::FrameAt(9.0));
    for (int c = 0; c < 2; ++c) {
        double largest = 0;
        for (std::size_t i = 1; i < s.Frames(); ++i)
            largest = std::max(largest, std::abs(double(s.Sample(c, i)) - s.Sample(c, i - 1)));
        EXPECT_LE(std::abs(double(s.Sample(c, 0)) - s.Sample(c, s.Frames() - 1)), largest);
        EXPECT_GT(largest, 0);
    }
}

TEST(SoundGenTheme, APieceWithACodaEndsInSilence) {
    Theme theme = SmallTheme();
    theme.coda = "4 5 1";
    const Signal s = ThemeRenderer::Render(theme);
    // 21 bars of half a second, then the last chord's six seconds of ring.
    EXPECT_EQ(s.Frames(), Signal::FrameAt(16.5));
    EXPECT_EQ(s.Sample(0, s.Frames() - 1), 0.0f);
    EXPECT_GT(s.Peak(), 0.01);
}

// The effects are mastered to their level, or as near as their peak allows, and never peak
// above the ceiling that keeps the encoded file under -1 dBFS.
TEST(SoundGenCatalogue, EffectsMeetTheirLevelsUnderTheCeiling) {
    int effects = 0;
    for (const CatalogueEntry& entry : Catalogue::Entries()) {
        if (!entry.momentary) continue;
        ++effects;
        const Signal s = Catalogue::Master(entry);
        const double peak = Loudness::PeakDb(s);
        EXPECT_LE(peak, Catalogue::CeilingDb + 0.01) << entry.name;
        const double level = Loudness::MaxMomentary(s);
        if (peak < Catalogue::CeilingDb - 0.01)
            EXPECT_NEAR(level, entry.lufs, 0.2) << entry.name;
        else
            EXPECT_LE(level, entry.lufs + 0.2) << entry.name;
        EXPECT_EQ(s.Sample(0, s.Frames() - 1), 0.0f) << entry.name << " ends in a cut";
    }
    EXPECT_GE(effects, 10);
}
