#pragma once
// Puts the cross-promotion window into every notice window the popup factory opens: the
// window's prefab below the popup's "Background/Content", the tile pools shared by every
// showing, and the scene's HTTP client. The settings are read again at each showing.
#include <memory>
#include <string>

#include "platform/ui/Node.h"
#include "services/gamelink/GameLinkWindow.h"

namespace Corvane::Utility {
class PopupMessageUtility;
}

namespace Tessaly::RecommendationGamesLink::View {

class GameLinkWindowHost {
public:
    static constexpr const char* WindowPrefab = "Layout/Prefabs/GameLink/GameLinkWindow";

    // Raises PrefabError or LookupError when the window's or a tile's prefab cannot be built.
    GameLinkWindowHost(Corvane::Utility::PopupMessageUtility& popups, Platform::HttpClient& http);
    ~GameLinkWindowHost();
    GameLinkWindowHost(const GameLinkWindowHost&) = delete;
    GameLinkWindowHost& operator=(const GameLinkWindowHost&) = delete;

    // The window open now; null when none is.
    GameLinkWindow* OpenWindow() const;
    GameLinkPools& Pools() { return *_pools; }

private:
    Corvane::Utility::PopupMessageUtility& _popups;
    Platform::HttpClient& _http;
    std::unique_ptr<Platform::Node> _templates;
    std::unique_ptr<GameLinkPools> _pools;
    Platform::NodeHandle _window;
    int _listener = 0;

    void OnShown(Corvane::Utility::PopupMessage& popup);
};

}  // namespace Tessaly::RecommendationGamesLink::View
