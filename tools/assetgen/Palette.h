#pragma once
// The interface's named colours, shared by the painters of its frames, icons and pictures.
#include "Canvas.h"

namespace AssetGen {

inline const Colour White = Hex(0xffffff);
inline const Colour Night = Hex(0x141a2a);
inline const Colour Panel = Hex(0x1e2740);
inline const Colour PanelRaised = Hex(0x262f4a);
inline const Colour Gold = Hex(0xffc66b);
inline const Colour Amber = Hex(0xf29a4a);
inline const Colour Fog = Hex(0x8fa3bf);

}  // namespace AssetGen
