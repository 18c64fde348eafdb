#pragma once
// The ending credits, after an ending's end screen: the credit roll with its own music, seen
// once (the first ending a player reaches), then the board of endings, a picture for every
// route the player has reached and a locked one for the rest. The board stays until the
// player restarts from the ending's reset node, or goes to the timeline's checkpoints.
//
// The page is the root of its prefab (Layout/Prefabs/End/EndCreditScreen): the scroll view
// "CreditScroll" with the text "CreditScroll/Content/DeveloperList", the board "EndList" with
// the buttons "EndList/SafeArea/RestartButton" and "EndList/SafeArea/CheckpointButton". The
// root's values give "creditAutoScrollSpeed" (the roll's length in seconds),
// "defaultContentSprite" (the locked route's picture) and "info", the paths of the board's
// images in order, each with its own values "routeId" and "spriteName".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Component.h"
#include "platform/resources/Atlas.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "ui/AutoplayScreen.h"

namespace Corvane::UI {

class EndingCreditUIComponent : public Platform::Component, public IAutoplayScreen {
public:
    static constexpr const char* CreditMusic = "12_endingCredit";
    static constexpr const char* RouteAtlasName = "Images/Timelines";

    // One picture of the board: the route it stands for and its picture when reached.
    struct EndInfo {
        Platform::Image* target = nullptr;
        std::int32_t routeId = 0;
        std::string spriteName;
    };

    EndingCreditUIComponent(Platform::Node& page, Platform::TweenManager& tweens);
    ~EndingCreditUIComponent() override;

    // NullReference "No object in the scene carries the EndingCreditUIComponent" when there
    // is none.
    static EndingCreditUIComponent& Get();

    Platform::ScrollView* scrollRect = nullptr;
    Platform::Text* developerListText = nullptr;
    Platform::Node* endListRectTransform = nullptr;
    UIExtension::Button* restartButton = nullptr;
    UIExtension::Button* checkpointButton = nullptr;
    std::vector<EndInfo> info;
    Platform::SpritePtr defaultContentSprite;
    // The roll's length in seconds.
    float creditAutoScrollSpeed = 30.0f;

    // Hidden, at its origin, its texts in the default font; at every game-screen entry.
    void Initialize();
    // Fades out into the credits: the roll the first time, else straight to the board.
    void Show();
    // The restart button: the credit music fades and play goes back to the ending's reset
    // node (stats and events were cleared by the ending).
    void RestartFromBeginning();
    void TransitToCreditText();
    void TransitToEndList();

    Platform::Node& RectTransform() const;
    bool IsShown() const;
    bool IsRolling() const { return _roll.IsRunning(); }
    bool IsBoardShown() const;

    std::string AutoplayName() const override { return IsBoardShown() ? "endings" : "credits"; }
    bool AutoplayHolds() const override { return _holding; }
    Platform::Node* AutoplayTapTarget() const override;

private:
    void FindInfo(Platform::Node& page);
    void ShowCheckpoints();
    void SetBoardButtons(bool interactable);

    Platform::NodeHandle _page;
    Platform::TweenManager& _tweens;
    Platform::Tween _roll;
    Platform::AtlasPtr _atlas;
    // The board takes one tap, once it has faded in.
    bool _boardTakesTaps = false;
    bool _boardFadedIn = false;
    bool _holding = false;
    int _restartListener = 0;
    int _checkpointListener = 0;
    static inline Platform::CachedComponent<EndingCreditUIComponent> _component;
};

}  // namespace Corvane::UI
