/*
 * Runs one showing of the window: Open keeps the popup, pools and client and starts the download,
 * whose callback builds the tiles, and ForceClose takes everything down. A set _popup marks the
 * window as open, and _controller holds both the catalogue and the settings. Spawned tiles are
 * recorded with their pool, so Hide can give each back to the one it came from.
 */
#include "services/gamelink/GameLinkWindow.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/gamelink/GameLinkItem.h"
#include "state/DataManager.h"

namespace Tessaly::RecommendationGamesLink::View {

void GameLinkPools::DespawnAll() {
    big.DespawnAll();
    normal.DespawnAll();
    empty.DespawnAll();
}

GameLinkWindow::~GameLinkWindow() = default;

std::unique_ptr<Platform::Node> GameLinkWindow::CloneSelf() const {
    return std::make_unique<GameLinkWindow>(*this);
}

void GameLinkWindow::OnCloned(const Platform::CloneMap& map) {
    m_contentRect = map.Remap(m_contentRect);
    m_socialButton = map.Remap(m_socialButton);
    _popup = nullptr;
    _pools = nullptr;
    _http = nullptr;
    _spawned.clear();
}

void GameLinkWindow::Open(Corvane::Utility::PopupMessage& popup, GameLinkPools& pools,
                          Platform::HttpClient& http, Core::GameLinkConfig config) {
    _popup = &popup;
    _pools = &pools;
    _http = &http;
    // The popup's present title is read and handed back, so that setting the close callback does
    // not blank it.
    const std::string title = popup.mainText ? popup.mainText->String() : std::string();
    popup.SetupElement(title, "", [this] { OnClockClose(); });
    if (m_socialButton) {
        m_socialButton->onClick.RemoveAllListeners();
        m_socialButton->onClick.AddListener([this] { OnClickTwitter(); });
        // Has to come before config is moved into the controller below.
        m_socialButton->SetActive(!config.socialPageUrl.empty());
    }
    _controller = std::make_unique<Core::Controller>(http, std::move(config));
    // The controller is stored before Load is called, because BuildTiles reads the catalogue
    // through _controller.
    _controller->Load([this] { BuildTiles(); });
}

void GameLinkWindow::BuildTiles() {
    if (!_pools || !m_contentRect || !_controller) return;
    const auto& catalogue = _controller->gameLinkData;
    // No catalogue leaves the stack bare; the empty tile appears only for a catalogue that arrived
    // with enable off.
    if (!catalogue) return;
    if (!catalogue->enable) {
        SpawnTile(_pools->empty, nullptr);
        return;
    }
    for (const Core::MarketAppData& entry : catalogue->datas) {
        // Size 0 goes to the normal pool and 1 to the big one; other values, such as the -1
        // ReadSize gives for an unusable number, are skipped.
        if (entry.Size == Core::MarketAppData::NormalSize) {
            SpawnTile(_pools->normal, &entry);
        } else if (entry.Size == Core::MarketAppData::BigSize) {
            SpawnTile(_pools->big, &entry);
        }
    }
}

void GameLinkWindow::SpawnTile(Platform::ObjectPool& pool, const Core::MarketAppData* data) {
    auto* tile = pool.Spawn<GameLinkItem>(*m_contentRect);
    if (!tile) {
        Platform::Log::Warning("cross-promotion: a tile template is not a GameLinkItem");
        return;
    }
    _spawned.push_back({&pool, Platform::NodeHandle(tile)});
    tile->SetLocalScale(1.0f);
    if (_http && _controller) tile->SetPictureSource(*_http, _controller->Config());
    tile->Init(data);
}

void GameLinkWindow::Hide() {
    // The download is dropped first, so no tile arrives into a window on its way out.
    _controller.reset();
    for (const Spawned& spawned : _spawned) {
        if (Platform::Node* tile = spawned.tile.Get()) spawned.pool->Despawn(*tile);
    }
    _spawned.clear();
}

// The tiles are forgotten rather than despawned, since the records hold raw pointers to pools that
// are about to go. A later ForceClose then finds nothing to give back.
void GameLinkWindow::Abandon() {
    _controller.reset();
    _spawned.clear();
    _pools = nullptr;
}

void GameLinkWindow::OnClickTwitter() {
    if (!_controller) return;
    const std::string& page = _controller->Config().socialPageUrl;
    if (!page.empty() && !Platform::Device::OpenUrl(page))
        Platform::Log::Warning("cross-promotion: the social page could not be opened");
}

void GameLinkWindow::OnClockClose() {
    ForceClose();
}

void GameLinkWindow::ForceClose() {
    // Clearing _popup first makes a second call, or one made while the popup is being disposed,
    // return at once. Tiles go back to their pools before Dispose because their stack sits inside
    // the popup, and so does this window, which is why no member is used after it.
    Corvane::Utility::PopupMessage* popup = std::exchange(_popup, nullptr);
    if (!popup) return;
    Hide();
    popup->Dispose();
    Corvane::Utility::DataManager::CheckShowGameLinkPoint();
}

}  // namespace Tessaly::RecommendationGamesLink::View
