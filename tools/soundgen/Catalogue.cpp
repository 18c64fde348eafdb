/*
 * Lists sounds with their target levels and the functions that make them, and masters one on
 * demand. Entries renders nothing itself: synthesis waits until Master calls make.
 */
#include "Catalogue.h"

#include <algorithm>

#include "Effects.h"
#include "Loudness.h"
#include "Music.h"
#include "Theme.h"

namespace SoundGen {

std::vector<CatalogueEntry> Catalogue::Entries() {
    std::vector<CatalogueEntry> entries;
    // The lambda copies the theme because the list it comes from is gone after the loop, before
    // make runs. A theme with a coda plays once; the others loop.
    for (const Theme& theme : MusicThemes())
        entries.push_back({theme.name, -16, false, theme.coda.empty(),
                           [theme] { return ThemeRenderer::Render(theme); }});
    entries.push_back({"00_wind", -20, false, true, Effects::Wind});
    const struct {
        const char* name;
        double lufs;
        Signal (*make)();
    } effects[] = {
        {"ButtonClick", -24, Effects::ButtonClick},   {"message_pop", -22, Effects::MessagePop},
        {"LanternChime", -18, Effects::LanternChime}, {"footsteps", -18, Effects::Footsteps},
        {"foghorn", -16, Effects::Foghorn},           {"glass_crack", -17, Effects::GlassCrack},
        {"radio_clicks", -19, Effects::RadioClicks},  {"waves", -17, Effects::Waves},
        {"bell_toll", -16, Effects::BellToll},        {"fire_crackle", -19, Effects::FireCrackle},
    };
    for (const auto& e : effects) entries.push_back({e.name, e.lufs, true, false, e.make});
    return entries;
}

// The fade lasts a quarter of the sound, at most 0.3 s: 0.02 s for a 0.08 s click. It precedes
// Match so that the level is measured with the fade in place.
Signal Catalogue::Master(const CatalogueEntry& entry) {
    Signal signal = entry.make();
    // A sound played once ends in silence: whatever still rings at its end fades, not cut.
    if (!entry.loops) signal.Trim(signal.Frames(), std::min(0.3, signal.Seconds() / 4));
    Loudness::Match(signal, entry.lufs, entry.momentary, CeilingDb);
    return signal;
}

}  // namespace SoundGen
