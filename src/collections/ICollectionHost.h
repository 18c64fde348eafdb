#pragma once
// What the collection tabs and panels (timeline, play history, history, achievements,
// characters) need of the game screen and the root screen around them. The game screen makes
// these tabs, so they cannot reach it directly; the game layer implements this interface and
// registers it with the scene, like the chat's screen interfaces (chat/ChatScreens.h). The
// game screen's switches (taps taken, the autosave armed) are reached through IGameScreen.
#include <cstdint>

#include "platform/app/Component.h"
#include "presentation/CloseActionState.h"

namespace Corvane::UI {

class ICollectionHost {
public:
    // The game screen's tabs, by their numbers (GameUIComponent::TabUIType).
    static constexpr std::int32_t AchievementTab = 0;
    static constexpr std::int32_t HistoryTab = 1;
    static constexpr std::int32_t ChatTab = 2;
    static constexpr std::int32_t CharacterListTab = 3;
    static constexpr std::int32_t TimelineTab = 4;

    virtual ~ICollectionHost() = default;

    // A panel opened: its close request goes on top of the back-key stack.
    virtual void AssignNavigationHistory(CloseRequest closeCallback) = 0;
    // Shows or hides the notice badge of a tab (the achievement and timeline tabs have one).
    virtual void UpdateNoticingIcon(std::int32_t tabUIType, bool active) = 0;
    // Slides the game screen to a tab (nothing while it takes no taps).
    virtual void SwitchTabView(std::int32_t switchTargetId) = 0;
    // The one way back into play: fade out, the game screen set up afresh from the autosave,
    // fade in.
    virtual void MoveToGameUI(bool showReviewMessage) = 0;

    // NullReference "No object in the scene carries the GameUIComponent" when there is none.
    static ICollectionHost& Get();

private:
    static inline Platform::CachedComponent<ICollectionHost> _component;
};

}  // namespace Corvane::UI
