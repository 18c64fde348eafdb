/*
 * Puts the entries of a downloaded catalogue onto the buttons already placed below this node.
 * Start gathers the buttons and hides them, then asks the controller to load; OnLoaded pairs
 * entries and buttons by index.
 */
#include "services/gamelink/RecommendationGamesLinkGroup.h"

#include <algorithm>

namespace Tessaly::RecommendationGamesLink::View {
namespace {

// Depth first, a parent before its children, so layout order decides which entry a button gets.
void CollectButtons(Platform::Node& node, std::vector<LinkButton*>& into) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Platform::Node& child = *node.Child(i);
        if (auto* button = dynamic_cast<LinkButton*>(&child)) into.push_back(button);
        CollectButtons(child, into);
    }
}

}  // namespace

std::unique_ptr<Platform::Node> RecommendationGamesLinkGroup::CloneSelf() const {
    return std::make_unique<RecommendationGamesLinkGroup>(*this);
}

void RecommendationGamesLinkGroup::Start(Platform::HttpClient& http, Core::GameLinkConfig config) {
    _http = &http;
    // Emptied first, since CollectButtons only appends and a second Start would list each button
    // twice.
    linkButtons.clear();
    CollectButtons(*this, linkButtons);
    for (LinkButton* button : linkButtons) button->SetActive(false);
    _controller = std::make_unique<Core::Controller>(http, std::move(config));
    _controller->Load([this] { OnLoaded(); });
}

void RecommendationGamesLinkGroup::OnLoaded() {
    const auto& catalogue = _controller->gameLinkData;
    if (!catalogue || !catalogue->enable || !_http) return;
    // With 5 entries and 3 buttons, entries 3 and 4 are not shown.
    const std::size_t count = std::min(catalogue->datas.size(), linkButtons.size());
    for (std::size_t i = 0; i < count; ++i) {
        linkButtons[i]->Init(catalogue->datas[i], *_http, _controller->Config());
    }
}

}  // namespace Tessaly::RecommendationGamesLink::View
