#pragma once
// One tile of the cross-promotion window: the picture of one of the publisher's games, which
// opens that game's store page when tapped, or the empty tile that says there is nothing to
// show. Tiles come from pools and are used again for another game the next time the window
// opens, so Init puts everything back first: the placeholder picture, the data, the link.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Surface.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "services/gamelink/GameLinkConfig.h"
#include "services/gamelink/GamesLinkData.h"

namespace Platform {
class HttpClient;
}

namespace Tessaly::RecommendationGamesLink::View {

class GameLinkItem : public Platform::Node {
public:
    enum class TYPE : int { BIG = 0, NORMAL = 1, EMPTY = 2 };

    // The empty tile's words: UI string 73 of the player's language, these where it is missing.
    static constexpr int EmptyTextCode = 73;
    static constexpr const char* EmptyTextFallback = "내용이 없습니다.";

    explicit GameLinkItem(std::string name = "GameLinkItem") : Node(std::move(name)) {}
    GameLinkItem(const GameLinkItem&) = default;

    TYPE m_type = TYPE::NORMAL;
    Platform::Image* m_image =
        nullptr;                       // the picture; its sprite in the template is the placeholder
    Platform::Text* m_text = nullptr;  // the label of the empty tile
    Corvane::UIExtension::Button* m_button = nullptr;
    std::optional<Core::MarketAppData> m_data;

    // Where pictures come from; a tile without one keeps its placeholder.
    void SetPictureSource(Platform::HttpClient& http, Core::GameLinkConfig config);

    void Init(const Core::MarketAppData* data);
    void OnClick();

    // The address of the picture being fetched, empty when none is.
    const std::string& PendingPicture() const { return _pendingPicture; }
    bool ShowsPlaceholder() const;

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::HttpClient* _http = nullptr;
    Core::GameLinkConfig _config;
    std::optional<Platform::SpritePtr> _placeholder;
    // Replaced at every Init, so a picture asked for by the tile's previous use finds its
    // token gone and is dropped.
    std::shared_ptr<int> _pictureToken;
    std::string _pendingPicture;

    void FetchPicture(const std::string& url);
    void WireButton();
};

}  // namespace Tessaly::RecommendationGamesLink::View
