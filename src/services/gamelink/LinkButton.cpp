/*
 * Stores one entry, starts its picture download and opens the entry's GooglePlay link on a tap.
 * The button holds the token, so a new Init or the button's destruction expires a pending answer
 * before it can reach the button.
 */
#include "services/gamelink/LinkButton.h"

#include "services/gamelink/PictureFetch.h"
#include "services/gamelink/StoreLink.h"

namespace Tessaly::RecommendationGamesLink::View {

std::unique_ptr<Platform::Node> LinkButton::CloneSelf() const {
    return std::make_unique<LinkButton>(*this);
}

void LinkButton::Init(const Core::MarketAppData& data, Platform::HttpClient& http,
                      const Core::GameLinkConfig& config) {
    _data = data;
    _pictureToken = std::make_shared<int>(0);
    onClick.RemoveAllListeners();
    onClick.AddListener([this] { OnClick(); });
    Core::PictureFetch::Start(http, config, data.GooglePlay.imageURL, _pictureToken,
                              [this](Platform::SpritePtr picture) {
                                  // The picture is set before the button is activated, so the
                                  // template's image is not shown in its place. When the fetch is
                                  // refused or fails, this does not run and the active state stays
                                  // as it was.
                                  SetSprite(std::move(picture));
                                  SetActive(true);
                              });
}

void LinkButton::OnClick() {
    if (_data) Core::StoreLink::Open(_data->GooglePlay.linkAddress);
}

}  // namespace Tessaly::RecommendationGamesLink::View
