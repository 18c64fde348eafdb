#pragma once
// The slide of a collection panel (the play history, a history entry's description, a
// character's profile): in over the tabs from the right, out to the right again. While it runs
// the panel takes no second Show and answers the back key's close request with OnProcessing,
// so a panel is never opened twice nor closed halfway in.
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Node.h"

namespace Corvane::UI {

class PanelSlide {
public:
    PanelSlide(Platform::Node& panel, Platform::TweenManager& tweens);
    ~PanelSlide();
    PanelSlide(const PanelSlide&) = delete;
    PanelSlide& operator=(const PanelSlide&) = delete;

    // The panel; NullReference once it has been destroyed.
    Platform::Node& Panel() const;
    bool IsShown() const;
    // The slide in or out is running (the panel's `_animationSequence`).
    bool IsRunning() const { return _animationSequence.IsRunning(); }
    float Width() const { return Panel().Width(); }

    // The hidden start state: a slide in progress is dropped where it is.
    void Hide();
    // Shows the panel at anchored (startX, 0) and slides its x to 0.
    void In(float startX, double seconds, Platform::Ease ease);
    // Slides the anchored x to the panel's width; at the end the panel is hidden and `done`
    // runs.
    void Out(double seconds, Platform::Ease ease, std::function<void()> done);

private:
    Platform::NodeHandle _panel;
    Platform::TweenManager& _tweens;
    Platform::Sequence _animationSequence;
};

}  // namespace Corvane::UI
