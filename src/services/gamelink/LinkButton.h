#pragma once
// One button of the fixed row of the publisher's games (RecommendationGamesLinkGroup): hidden
// until its game's picture has arrived, which it then shows on its own image; a tap opens the
// game's store page.
#include <memory>
#include <optional>
#include <string>

#include "presentation/Button.h"
#include "services/gamelink/GameLinkConfig.h"
#include "services/gamelink/GamesLinkData.h"

namespace Platform {
class HttpClient;
}

namespace Tessaly::RecommendationGamesLink::View {

class LinkButton : public Corvane::UIExtension::Button {
public:
    explicit LinkButton(std::string name = "LinkButton") : Button(std::move(name)) {}
    LinkButton(const LinkButton& other) : Button(other) {}

    // Takes the entry and fetches its picture through `http`; the button shows when it arrives.
    void Init(const Core::MarketAppData& data, Platform::HttpClient& http,
              const Core::GameLinkConfig& config);
    void OnClick();

    const std::optional<Core::MarketAppData>& Data() const { return _data; }

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;

private:
    std::optional<Core::MarketAppData> _data;
    std::shared_ptr<int> _pictureToken;
};

}  // namespace Tessaly::RecommendationGamesLink::View
