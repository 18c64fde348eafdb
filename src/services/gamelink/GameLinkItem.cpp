/*
 * Fills a pooled tile from one catalogue entry and fetches its picture. SetPictureSource has to
 * run before Init, because Init starts the download with the stored client and settings; without a
 * client the placeholder stays. Init replaces the token that PictureFetch checks, so a late answer
 * for an earlier entry does not reach the tile.
 */
#include "services/gamelink/GameLinkItem.h"

#include <cmath>

#include "services/gamelink/PictureFetch.h"
#include "services/gamelink/StoreLink.h"
#include "tables/Table.h"

namespace Tessaly::RecommendationGamesLink::View {
namespace {

std::string EmptyText() {
    if (::Table::Language.ContainsKey(GameLinkItem::EmptyTextCode))
        return ::Table::Language[GameLinkItem::EmptyTextCode].content;
    return GameLinkItem::EmptyTextFallback;
}

}  // namespace

std::unique_ptr<Platform::Node> GameLinkItem::CloneSelf() const {
    return std::make_unique<GameLinkItem>(*this);
}

void GameLinkItem::OnCloned(const Platform::CloneMap& map) {
    m_image = map.Remap(m_image);
    m_text = map.Remap(m_text);
    m_button = map.Remap(m_button);
    // A copy is a tile of its own: nothing the original asked for arrives here.
    _pictureToken.reset();
    _pendingPicture.clear();
}

void GameLinkItem::SetPictureSource(Platform::HttpClient& http, Core::GameLinkConfig config) {
    _http = &http;
    _config = std::move(config);
}

bool GameLinkItem::ShowsPlaceholder() const {
    return !m_image || !_placeholder || m_image->Sprite() == *_placeholder;
}

void GameLinkItem::Init(const Core::MarketAppData* data) {
    // A negative template width is made positive, so -320 becomes 320; the height is kept as it
    // is.
    SetSizeDelta({std::abs(SizeDelta().x), SizeDelta().y});
    if (m_image) {
        // Captured on the first Init only: on later ones the image may hold a downloaded picture,
        // which must not become the placeholder.
        if (!_placeholder) _placeholder = m_image->Sprite();
        m_image->SetSprite(*_placeholder);
    }
    _pictureToken = std::make_shared<int>(0);
    _pendingPicture.clear();
    m_data.reset();
    if (data) m_data = *data;
    if (m_type == TYPE::EMPTY && m_text) m_text->SetText(EmptyText());
    WireButton();
    if (m_data) FetchPicture(m_data->GooglePlay.imageURL);
}

void GameLinkItem::WireButton() {
    if (!m_button) return;
    // Without this, a reused tile would open a store page once for every Init it has been through.
    m_button->onClick.RemoveAllListeners();
    m_button->onClick.AddListener([this] { OnClick(); });
}

void GameLinkItem::FetchPicture(const std::string& url) {
    if (!_http || !m_image) return;
    const bool started = Core::PictureFetch::Start(
        *_http, _config, url, _pictureToken,
        [this](Platform::SpritePtr picture) {
            if (m_image) m_image->SetSprite(std::move(picture));
        },
        [this] { _pendingPicture.clear(); });
    if (started) _pendingPicture = url;
}

void GameLinkItem::OnClick() {
    if (!m_data) return;
    Core::StoreLink::Open(m_data->GooglePlay.linkAddress);
}

}  // namespace Tessaly::RecommendationGamesLink::View
