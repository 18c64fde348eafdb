#pragma once
// The game's music as scores: a theme for each of the seven nights, the prologue pages, the
// starter chapter and the credit roll.
#include <vector>

#include "Theme.h"

namespace SoundGen {

std::vector<Theme> MusicThemes();

}  // namespace SoundGen
