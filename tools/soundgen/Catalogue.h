#pragma once
// Every sound the game ships, by the name the game plays it under, with the level it is
// mastered to.
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace SoundGen {

struct CatalogueEntry {
    std::string name;        // the file name under Sounds/, without extension
    double lufs = -16;       // the loudness it is brought to
    bool momentary = false;  // measured by its loudest 400 ms (an effect) instead of as a whole
    bool loops = false;
    std::function<Signal()> make;
};

class Catalogue {
public:
    // Music to -16 LUFS, the wind under the loading screen quieter, effects by their loudest
    // moment: the interface's ticks well under the story's effects.
    static std::vector<CatalogueEntry> Entries();
    // Makes and masters one entry: its level matched, its peak kept to -1.5 dBFS so that
    // the encoded file stays under -1 dBFS.
    static Signal Master(const CatalogueEntry& entry);

    static constexpr double CeilingDb = -1.5;
};

}  // namespace SoundGen
