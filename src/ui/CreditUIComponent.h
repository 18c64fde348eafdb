#pragma once
// The credits panel, opened from the settings: the credits text under a title bar, in a
// panel that slides down over the game screen and back up. While it is open the back key
// closes it.
//
// It makes its page (Layout/Prefabs/Credit/CreditPanel) inside the game screen's credits
// panel: the texts "TitleBar/Title" and "Scroll/Content/Content", the Button
// "TitleBar/BackButton"; the page's values give "contentPadding" and "slideSeconds".
#include "platform/app/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "presentation/Button.h"
#include "ui/CloseActionState.h"

namespace Corvane::UI {

class CreditUIComponent : public Platform::Component {
public:
    static constexpr const char* PagePrefab = "Layout/Prefabs/Credit/CreditPanel";
    static constexpr std::int32_t TitleCode = 16;

    // `panel` is the node that slides; its placeholder children give way to the page.
    CreditUIComponent(Platform::Node& panel, Platform::TweenManager& tweens);
    ~CreditUIComponent() override;

    // NullReference "No object in the scene carries the CreditUIComponent" when there is none.
    static CreditUIComponent& Get();

    Platform::Text* titleText = nullptr;
    UIExtension::Button* backButton = nullptr;
    Platform::Text* contentText = nullptr;
    // Room below the text, beyond its own height.
    float contentPadding = 200.0f;
    float slideSeconds = 0.3f;

    // Hidden, its texts in the default font; at every game-screen entry.
    void Initialize();
    // Nothing while shown or sliding; otherwise slides down from one panel height above,
    // filled with the credits, and puts Close on the game screen's back-key stack.
    void Show();
    // AlreadyClosed when hidden, OnProcessing while sliding, else slides up (hidden at its
    // end) and answers AvailableToClose.
    CloseActionState Close();

    bool IsShown() const;
    bool IsSliding() const { return _animationSequence.IsRunning(); }
    Platform::Node& RectTransform() const;

private:
    Platform::NodeHandle _panel;
    Platform::TweenManager& _tweens;
    Platform::ScrollView* _scroll = nullptr;
    Platform::Sequence _animationSequence;
    int _backListener = 0;
    static inline Platform::CachedComponent<CreditUIComponent> _component;
};

}  // namespace Corvane::UI
