#pragma once
// The game's own node types for prefabs: "Button" (the push button with press feedback).
// The scene calls this once at start-up, before it loads a prefab; the build's prefab check
// calls it too, so that the prefabs it checks may use the same types.
namespace Corvane::UIExtension {

void RegisterPresentationPrefabTypes();

}  // namespace Corvane::UIExtension
