#pragma once
// The simpler view of the catalogue: a fixed row of buttons from the layout (every LinkButton
// below this node, in tree order), entry i of the catalogue on button i. Buttons stay hidden
// until their picture arrives; with the catalogue switched off, failed or short, the rest stay
// hidden.
#include <memory>
#include <vector>

#include "platform/ui/Node.h"
#include "services/gamelink/Controller.h"
#include "services/gamelink/LinkButton.h"

namespace Tessaly::RecommendationGamesLink::View {

class RecommendationGamesLinkGroup : public Platform::Node {
public:
    explicit RecommendationGamesLinkGroup(std::string name = "RecommendationGamesLinkGroup")
        : Node(std::move(name)) {}
    RecommendationGamesLinkGroup(const RecommendationGamesLinkGroup& other) : Node(other) {}

    std::vector<LinkButton*> linkButtons;

    // Hides every button and loads the catalogue.
    void Start(Platform::HttpClient& http,
               Core::GameLinkConfig config = Core::GameLinkConfig::Load());

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;

private:
    Platform::HttpClient* _http = nullptr;
    std::unique_ptr<Core::Controller> _controller;

    void OnLoaded();
};

}  // namespace Tessaly::RecommendationGamesLink::View
