#include "Music.h"

namespace SoundGen {
namespace {

// D (MIDI 62) and its neighbours, as the scores name their keys.
constexpr int D4 = 62, E4 = 64, Gb4 = 66, G4 = 67, A4 = 69, Bb4 = 70, C4 = 60;

// The harbour's own tune: night one sings it in D dorian, the last night and the credits in
// D major.
constexpr const char* LanternTuneMajor =
    "5:2 3:1 | 2:1.5 4:.5 2:1 | 1:2 6-:1 | 1:3 | 3:2 1:1 | 4:1 2:1 6-:1 | 2:1.5 3:.5 5:1 | 1:3";

Theme HarbourNight() {  // night one: the harbour in the dark, the lanterns out
    Theme t;
    t.name = "harbour_night";
    t.tonic = D4, t.mode = Mode::Dorian, t.bpm = 76, t.beatsPerBar = 3;
    t.chords = "1 7 4 1 3 7 1 1";
    t.tune =
        "5:2 3:1 | 2:1.5 4:.5 2:1 | 1:2 6-:1 | 1:3 | 3:2 5:1 | 4:1 2:1 7-:1 | "
        "1:1.5 2:.5 3:1 | 1:3";
    t.arpeggio = "0 2 3 4 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Flute, t.answer = Instrument::Keys, t.accompaniment = Instrument::Pluck;
    t.introBars = 4, t.room = 0.8, t.wet = 0.4;
    return t;
}

Theme PierMorning() {  // night two: morning on the pier, gossip in the café
    Theme t;
    t.name = "pier_morning";
    t.tonic = G4, t.mode = Mode::Ionian, t.bpm = 100, t.beatsPerBar = 4;
    t.chords = "1 5 6 4 1 5 4 1";
    t.tune =
        "3:1 5:1 1+:1.5 7:.5 | 7:1 5:1 2:2 | 3:1 1:1 6-:1 1:1 | 6:2 4:1 5:1 | "
        "3:1 5:1 1+:1 2+:1 | 2+:1.5 1+:.5 7:2 | 6:1 4:1 6:1 1+:1 | 1+:4";
    t.arpeggio = "0 2 3 2 4 2 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Flute, t.answer = Instrument::Keys, t.accompaniment = Instrument::Pluck;
    t.introBars = 2, t.padBrightness = 0.55, t.room = 0.55, t.wet = 0.28;
    return t;
}

Theme BellTower() {  // night three: dusk in Wren's tower, the cracked bell
    Theme t;
    t.name = "bell_tower";
    t.tonic = E4, t.mode = Mode::Aeolian, t.bpm = 66, t.beatsPerBar = 4;
    t.chords = "1 6 3 7 1 6 4 5";
    t.tune =
        "5:2 3:1 2:1 | 1:3 r:1 | 5:1 7:1 1+:1 7:1 | 4:2 2:2 | 3:1.5 5:.5 1+:2 | "
        "1+:1 7:1 6:2 | 6:1 5:1 4:1 3:1 | 2:2 5-:2";
    t.arpeggio = "0 2 3 2", t.arpeggioBeats = 1;
    t.lead = Instrument::Flute, t.answer = Instrument::Chime, t.accompaniment = Instrument::Keys;
    t.introBars = 0, t.tollEveryBars = 2, t.accompanimentLevel = 0.8, t.room = 0.9, t.wet = 0.45;
    return t;
}

Theme LowTide() {  // night four: the causeway and the turning water
    Theme t;
    t.name = "low_tide";
    t.tonic = A4, t.mode = Mode::Dorian, t.bpm = 72, t.beatsPerBar = 3;
    t.chords = "1 4 7 1 3 7 4 4";
    t.tune =
        "5:2 1+:1 | 6:2 5:1 | 4:1.5 2:.5 7-:1 | 1:3 | 3:1 5:1 7:1 | 2+:2 1+:1 | "
        "1+:1 6:1 4:1 | 5:3";
    t.arpeggio = "0 2 3 2 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Flute, t.answer = Instrument::Bowed, t.accompaniment = Instrument::Pluck;
    t.introBars = 4, t.padBrightness = 0.4, t.accompanimentLevel = 0.8, t.room = 0.75, t.wet = 0.38;
    return t;
}

Theme Ashes() {  // night five: the harbour office burns
    Theme t;
    t.name = "ashes";
    t.tonic = C4, t.mode = Mode::HarmonicMinor, t.bpm = 62, t.beatsPerBar = 4;
    t.chords = "1 6 4 5 1 4 6 5";
    t.tune =
        "5:3 4:.5 3:.5 | 3:2 1:2 | 6:1 4:1 1:2 | 7-:2 2:2 | 3:1.5 4:.5 5:2 | 6:3 5:1 | "
        "4:1 3:1 1:2 | 2:2 7-:2";
    t.arpeggio = "0 2 3 2", t.arpeggioBeats = 1;
    t.lead = Instrument::Bowed, t.answer = Instrument::Keys, t.accompaniment = Instrument::Keys;
    t.introBars = 0, t.padBrightness = 0.32, t.padLevel = 1.2, t.accompanimentLevel = 0.6,
    t.room = 0.8, t.wet = 0.35;
    return t;
}

Theme Glass() {  // night six: forty new glasses, cold and bright
    Theme t;
    t.name = "glass";
    t.tonic = Gb4, t.mode = Mode::Aeolian, t.bpm = 92, t.beatsPerBar = 4;
    t.chords = "1 4 6 7 1 4 6 5";
    t.tune =
        "5:.5 1+:.5 3+:1 2+:.5 1+:.5 5:1 | 4:1.5 6:.5 1+:2 | 3+:1 2+:.5 1+:.5 6:2 | "
        "7:2 5:1 4:1 | 5:.5 1+:.5 3+:1 5+:1 4+:1 | 4+:1.5 3+:.5 1+:2 | "
        "6:1 1+:1 3+:1 2+:1 | 2+:2 5:2";
    t.arpeggio = "0 2 3 4 3 2 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Keys, t.answer = Instrument::Chime, t.accompaniment = Instrument::Pluck;
    t.introBars = 2, t.padBrightness = 0.6, t.accompanimentLevel = 0.8, t.room = 0.85, t.wet = 0.4;
    return t;
}

Theme LastLantern() {  // night seven: the harbour's tune comes home in the major
    Theme t;
    t.name = "last_lantern";
    t.tonic = D4, t.mode = Mode::Ionian, t.bpm = 80, t.beatsPerBar = 3;
    t.chords = "1 5 4 1 6 4 5 1";
    t.tune = LanternTuneMajor;
    t.arpeggio = "0 2 3 4 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Flute, t.answer = Instrument::Keys, t.accompaniment = Instrument::Pluck;
    t.introBars = 4, t.padBrightness = 0.5, t.room = 0.75, t.wet = 0.35;
    return t;
}

Theme Prologue() {  // the title page before a chapter: one quiet statement
    Theme t;
    t.name = "prologue";
    t.tonic = Bb4, t.mode = Mode::Ionian, t.bpm = 70, t.beatsPerBar = 3;
    t.chords = "1 4 6 5 1 4 5 1";
    t.tune =
        "3:2 2:1 | 1:2 6-:1 | 1:1.5 2:.5 3:1 | 2:3 | 5:2 3:1 | 4:1 6:1 4:1 | "
        "5:1 7-:1 2:1 | 1:3";
    t.arpeggio = "0 2 3 2 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Keys, t.accompaniment = Instrument::Pluck;
    t.introBars = 0, t.repeatTune = false, t.accompanimentLevel = 0.6, t.room = 0.8, t.wet = 0.4;
    return t;
}

Theme StarterTheme() {  // the starter chapter's theme
    Theme t;
    t.name = "StarterTheme";
    t.tonic = A4, t.mode = Mode::Aeolian, t.bpm = 80, t.beatsPerBar = 4;
    t.chords = "1 6 7 5 1 6 4 5";
    t.tune =
        "1:1 2:1 3:1 5:1 | 4:2 3:1 1:1 | 2:3 7-:1 | 5-:4 | 1:1 2:1 3:1 5:1 | 6:2 5:1 3:1 | "
        "4:1.5 3:.5 2:1 6-:1 | 7-:2 5-:2";
    t.arpeggio = "0 2 3 2", t.arpeggioBeats = 1;
    t.lead = Instrument::Flute, t.accompaniment = Instrument::Pluck;
    t.introBars = 2, t.repeatTune = false, t.room = 0.7, t.wet = 0.35;
    return t;
}

// The credit roll: played once, not looped. The roll lasts the layout's 48 s and starts half
// a second in (after the fade); the tune's second time ends at 50 s, as the board of endings
// has faded in, and the closing cadence rings on under the board.
Theme EndingCredit() {
    Theme t;
    t.name = "12_endingCredit";
    t.tonic = D4, t.mode = Mode::Ionian, t.bpm = 72, t.beatsPerBar = 3;
    t.chords = "1 5 4 1 6 4 5 1";
    t.tune = LanternTuneMajor;
    t.arpeggio = "0 2 3 4 3 2", t.arpeggioBeats = 0.5;
    t.lead = Instrument::Keys, t.answer = Instrument::Flute, t.accompaniment = Instrument::Pluck;
    t.introBars = 4, t.padBrightness = 0.5, t.room = 0.85, t.wet = 0.4;
    t.coda = "4 5 1";
    return t;
}

}  // namespace

std::vector<Theme> MusicThemes() {
    return {HarbourNight(), PierMorning(), BellTower(), LowTide(),      Ashes(),
            Glass(),        LastLantern(), Prologue(),  StarterTheme(), EndingCredit()};
}

}  // namespace SoundGen
