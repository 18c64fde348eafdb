#pragma once
// The node types the screens add to prefabs: "SafeArea" (a panel kept inside the safe area).
// Registers the chat's types (and with them the presentation's) first, so a screen prefab may
// use every type the game knows. The game, its tests and the prefab check call it before the
// first prefab is loaded.
namespace Corvane::UI {

void RegisterUiPrefabTypes();

}  // namespace Corvane::UI
