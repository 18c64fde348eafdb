#pragma once
// The cross-promotion window's node types for prefabs: "GameLinkWindow" (with "content", the
// stack its tiles go into, and "socialButton") and "GameLinkItem" (with "tileType" "Big",
// "Normal" or "Empty", and its "picture", "label" and "button" parts), and the button row
// "RecommendationGamesLinkGroup" with its "LinkButton"s. Registers the game's Button first,
// which they use.
namespace Tessaly::RecommendationGamesLink::View {

void RegisterGameLinkPrefabTypes();

}  // namespace Tessaly::RecommendationGamesLink::View
