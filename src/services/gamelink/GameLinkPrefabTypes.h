#pragma once
// The cross-promotion window's node types for prefabs: "GameLinkWindow" (with "content", the
// stack its tiles go into, and "socialButton") and "GameLinkItem" (with "tileType" "Big",
// "Normal" or "Empty", and its "picture", "label" and "button" parts). Registers the game's
// Button first, which both use.
namespace Tessaly::RecommendationGamesLink::View {

void RegisterGameLinkPrefabTypes();

}  // namespace Tessaly::RecommendationGamesLink::View
