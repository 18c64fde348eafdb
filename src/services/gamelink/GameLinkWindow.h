#pragma once
// The cross-promotion window's content, inside the notice popup of the popup factory: a
// scrolling stack of tiles filled from the catalogue downloaded each time it opens, and a button
// to the publisher's social page. Closing it (the popup's button, or ForceClose) gives the tiles
// back to their pools and keeps the window from opening by itself again that day.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/ObjectPool.h"
#include "presentation/Button.h"
#include "presentation/PopupMessage.h"
#include "services/gamelink/Controller.h"

namespace Platform {
class HttpClient;
}

namespace Tessaly::RecommendationGamesLink::View {

// The three tile pools, which outlive every window so that tiles are reused across showings.
struct GameLinkPools {
    Platform::ObjectPool big;
    Platform::ObjectPool normal;
    Platform::ObjectPool empty;

    void DespawnAll();
};

class GameLinkWindow : public Platform::Node {
public:
    explicit GameLinkWindow(std::string name = "GameLinkWindow") : Node(std::move(name)) {}
    // A copy is a window of its own: it takes the parts, not the popup, pools or download.
    GameLinkWindow(const GameLinkWindow& other)
        : Node(other), m_contentRect(other.m_contentRect), m_socialButton(other.m_socialButton) {}
    ~GameLinkWindow() override;

    Platform::Node* m_contentRect = nullptr;  // the stack the tiles go into
    Corvane::UIExtension::Button* m_socialButton = nullptr;

    // Creation and showing: takes the popup it sits in (its button becomes the close button),
    // the pools and the HTTP client, and starts downloading the catalogue.
    void Open(Corvane::Utility::PopupMessage& popup, GameLinkPools& pools,
              Platform::HttpClient& http, Core::GameLinkConfig config);

    void OnClickTwitter();
    void OnClockClose();
    void ForceClose();

    // Lets go of the pools and the download without closing (the scene is going).
    void Abandon();

    bool IsOpen() const { return _popup != nullptr; }
    Core::Controller* Loader() const { return _controller.get(); }

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Corvane::Utility::PopupMessage* _popup = nullptr;
    GameLinkPools* _pools = nullptr;
    Platform::HttpClient* _http = nullptr;
    std::unique_ptr<Core::Controller> _controller;
    struct Spawned {
        Platform::ObjectPool* pool;
        Platform::NodeHandle tile;
    };
    std::vector<Spawned> _spawned;

    void BuildTiles();
    void SpawnTile(Platform::ObjectPool& pool, const Core::MarketAppData* data);
    void Hide();
};

}  // namespace Tessaly::RecommendationGamesLink::View
