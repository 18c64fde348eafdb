#pragma once
// A full-screen page over the game screen: a title, a subtitle and the tap-to-continue line,
// taken a moment after the page has faded in. The prologue, death and end screens show one
// until their own screens are built; each says what a tap leads to.
//
// The page is the root of its prefab, a transparent PushButton (a tap anywhere), with the
// texts "SafeArea/Title", "SafeArea/Subtitle" and "SafeArea/Continue"; the root's values may set
// "delayToEnableInteraction" (seconds).
#include <string>

#include "platform/routine/FrameLoop.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace Corvane::UI {

class StoryPageUIComponent {
public:
    StoryPageUIComponent(Platform::Node& page, Platform::FrameLoop& loop);
    virtual ~StoryPageUIComponent();
    StoryPageUIComponent(const StoryPageUIComponent&) = delete;
    StoryPageUIComponent& operator=(const StoryPageUIComponent&) = delete;

    float delayToEnableInteraction = 1.0f;

    Platform::Node& Page() const;
    bool IsShown() const;
    // A tap now leads on.
    bool IsInteractable() const { return _interactable; }

protected:
    // Hidden, taps off, the texts in the default font.
    void HidePage();
    void ShowPage(const std::string& title, const std::string& subtitle);
    // The continue line and taps come after delayToEnableInteraction.
    void EnableAfterDelay();
    // A tap while taps are taken (taken once: taps are off again when this runs).
    virtual void OnTapped() = 0;

private:
    void OnPageClicked();
    Platform::Routine DelayedEnabling();

    Platform::NodeHandle _page;
    Platform::Text* _title = nullptr;
    Platform::Text* _subtitle = nullptr;
    Platform::Text* _continue = nullptr;
    Platform::RoutineRunner _runner;
    bool _interactable = false;
    int _tapListener = 0;
};

}  // namespace Corvane::UI
