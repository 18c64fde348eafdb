/*
 * Passes the collections' requests on to the game screen or the root, and carries a checkpoint
 * request across the screen change: a flag is set, the game screen is entered, and its start event
 * opens the timeline.
 */
#include "ui/CollectionHost.h"

#include "ui/GameUIComponent.h"
#include "ui/RootUIComponent.h"

namespace Corvane::UI {

CollectionHost::CollectionHost(GameUIComponent& game) : _game(game) {
    _startListener = game.onGameStarted.AddListener([this] { OnGameStarted(); });
}

CollectionHost::~CollectionHost() {
    _game.onGameStarted.RemoveListener(_startListener);
}

void CollectionHost::AssignNavigationHistory(CloseRequest closeCallback) {
    _game.AssignNavigationHistory(std::move(closeCallback));
}

void CollectionHost::UpdateNoticingIcon(std::int32_t tabUIType, bool active) {
    _game.UpdateNoticingIcon(static_cast<GameUIComponent::TabUIType>(tabUIType), active);
}

void CollectionHost::SwitchTabView(std::int32_t switchTargetId) {
    _game.SwitchTabView(switchTargetId);
}

void CollectionHost::MoveToGameUI(bool showReviewMessage) {
    RootUIComponent::Get().MoveToGameUI(showReviewMessage);
}

void CollectionHost::ShowCheckpointsFromEndings() {
    // Set before the move, so that a start event raised during MoveToGameUI already finds it.
    _timelinePending = true;
    MoveToGameUI(false);
}

void CollectionHost::OnGameStarted() {
    if (!_timelinePending) return;
    // Cleared first, so one request opens the timeline once and later starts keep their usual tab.
    _timelinePending = false;
    SwitchTabView(TimelineTab);
}

}  // namespace Corvane::UI
