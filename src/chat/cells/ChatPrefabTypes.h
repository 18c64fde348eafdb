#pragma once
// The chat's node types for prefabs: every cell class and the three pop-overs, with the
// fields their layouts set ("maxWidth", "textPadding", the parts by path), and the game's
// Button they hold. The scene calls this once at start-up, before it loads a chat prefab; the
// build's prefab check calls it too.
namespace Corvane::UIExtension::ChatUIComponentExtension {

void RegisterChatPrefabTypes();

}  // namespace Corvane::UIExtension::ChatUIComponentExtension
