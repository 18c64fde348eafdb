#include "services/gamelink/GameLinkWindowHost.h"

#include "platform/core/Log.h"
#include "platform/ui/Prefab.h"
#include "presentation/PopupMessageUtility.h"
#include "services/gamelink/GameLinkItem.h"

namespace Tessaly::RecommendationGamesLink::View {
namespace {

// One tile template from the prefab the window's values name; a pool makes one in advance.
Platform::ObjectPool MakePool(const Platform::Prefab& window, const char* key,
                              Platform::Node& templates) {
    const auto tilePrefab = Platform::Prefab::Load(window.Value<std::string>(key));
    auto& tile = tilePrefab->Instantiate<GameLinkItem>(templates);
    return Platform::ObjectPool(tile, 1);
}

}  // namespace

GameLinkWindowHost::GameLinkWindowHost(Corvane::Utility::PopupMessageUtility& popups,
                                       Platform::HttpClient& http)
    : _popups(popups), _http(http), _templates(std::make_unique<Platform::Node>("GameLinkTiles")) {
    const auto window = Platform::Prefab::Load(WindowPrefab);
    // Pools are neither copied nor moved: each is made in its place.
    _pools.reset(new GameLinkPools{MakePool(*window, "bigTile", *_templates),
                                   MakePool(*window, "normalTile", *_templates),
                                   MakePool(*window, "emptyTile", *_templates)});
    _templates->SetActive(false);
    _listener = _popups.onGameLinkWindowShown.AddListener(
        [this](Corvane::Utility::PopupMessage& popup) { OnShown(popup); });
}

GameLinkWindowHost::~GameLinkWindowHost() {
    _popups.onGameLinkWindowShown.RemoveListener(_listener);
    // The scene is going: a window still up loses its pools and its download, and no day is
    // counted as shown.
    if (auto* window = _window.Get<GameLinkWindow>()) window->Abandon();
}

GameLinkWindow* GameLinkWindowHost::OpenWindow() const {
    auto* window = _window.Get<GameLinkWindow>();
    return window && window->IsOpen() ? window : nullptr;
}

void GameLinkWindowHost::OnShown(Corvane::Utility::PopupMessage& popup) {
    Platform::Node* content = popup.Find("Background/Content");
    if (!content) {
        Platform::Log::Warning("cross-promotion: the notice window has no Background/Content");
        return;
    }
    auto& window = Platform::Prefab::Load(WindowPrefab)->Instantiate<GameLinkWindow>(*content);
    _window = Platform::NodeHandle(&window);
    window.Open(popup, *_pools, _http, Core::GameLinkConfig::Load());
}

}  // namespace Tessaly::RecommendationGamesLink::View
