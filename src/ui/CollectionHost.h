#pragma once
// The game screen and the root as the collection tabs see them (ICollectionHost), and the way
// from the board of endings to the checkpoints (ICheckpointFlow): the collections sit beside
// the game screen, which makes them, so they reach it through this. It belongs to the game
// screen and is registered with the scene with it.
#include <cstdint>

#include "collections/ICollectionHost.h"
#include "platform/app/Component.h"
#include "ui/CheckpointFlow.h"

namespace Corvane::UI {

class GameUIComponent;

class CollectionHost : public Platform::Component, public ICollectionHost, public ICheckpointFlow {
public:
    explicit CollectionHost(GameUIComponent& game);
    ~CollectionHost() override;

    void AssignNavigationHistory(CloseRequest closeCallback) override;
    void UpdateNoticingIcon(std::int32_t tabUIType, bool active) override;
    void SwitchTabView(std::int32_t switchTargetId) override;
    void MoveToGameUI(bool showReviewMessage) override;

    // After an ending: the game screen is entered afresh and, once its story has started,
    // shows the timeline, where the player picks the checkpoint to start again from.
    void ShowCheckpointsFromEndings() override;
    // The timeline is to be shown when the game screen next starts its story.
    bool TimelinePending() const { return _timelinePending; }

private:
    void OnGameStarted();

    GameUIComponent& _game;
    bool _timelinePending = false;
    int _startListener = 0;
};

}  // namespace Corvane::UI
