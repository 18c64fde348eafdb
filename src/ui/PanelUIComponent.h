#pragma once
// A panel that slides down over the game screen from above it and back up again: the settings
// panel, the credits panel and the other panels that open over the tabs. It opens only when
// it is closed and still, and closes the same way; while it is open its close request is on
// the game screen's back-key stack. Until a panel's own screen is built it shows its title
// bar and its back button over an empty page.
//
// The panel is the root of its prefab; the Button "TitleBar/BackButton" closes it. The root's
// values may set "slideSeconds".
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Event.h"
#include "platform/ui/Node.h"
#include "ui/CloseActionState.h"

namespace Corvane::UI {

class PanelUIComponent {
public:
    PanelUIComponent(Platform::Node& panel, Platform::TweenManager& tweens);
    virtual ~PanelUIComponent();
    PanelUIComponent(const PanelUIComponent&) = delete;
    PanelUIComponent& operator=(const PanelUIComponent&) = delete;

    float slideSeconds = 0.3f;

    // The hidden start state, texts in the default font; a slide in progress is dropped.
    virtual void SetupComponent();
    // Nothing while shown or sliding; otherwise slides in from one panel height above and
    // puts its close request on the game screen's back-key stack.
    void Show();
    // AlreadyClosed when hidden, OnProcessing while sliding, else slides out (hidden at its
    // end) and answers AvailableToClose.
    CloseActionState Close();

    bool IsShown() const;
    bool IsSliding() const { return _slide.IsRunning(); }
    Platform::Node& Panel() const;

    // At the start of the slide in, and when the slide out has ended.
    Platform::Event<> onOpened;
    Platform::Event<> onClosed;

private:
    Platform::NodeHandle _panel;
    Platform::TweenManager& _tweens;
    Platform::Tween _slide;
    int _backListener = 0;
};

}  // namespace Corvane::UI
