#pragma once
// A full-screen page of the story that waits for a tap: the death, end and prologue screens.
// A page takes taps only after it has faded in and waited its delay, and only one: the tap
// that leads on turns taps off again, so two quick taps start one move.
//
// The page is the root of its prefab, a transparent PushButton (a tap anywhere on it), with
// the tap prompt "SafeArea/Continue"; the root's values may set "delayToEnableInteraction".
#include "platform/routine/FrameLoop.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace Corvane::UI {

class TappablePage {
public:
    TappablePage(Platform::Node& page, Platform::FrameLoop& loop);
    virtual ~TappablePage();
    TappablePage(const TappablePage&) = delete;
    TappablePage& operator=(const TappablePage&) = delete;

    // The tap prompt, shown only while taps are taken.
    Platform::Text* continueText = nullptr;
    // Seconds from the page's fade-in to the first tap it takes.
    float delayToEnableInteraction = 1.0f;
    // A tap now leads on.
    bool interactable = false;

    Platform::Node& RectTransform() const;
    bool IsShown() const;

protected:
    // Taps off and the prompt hidden now; both on after delayToEnableInteraction.
    void EnableInteractionAfterDelay();
    // Taps off, the prompt hidden, a pending enabling dropped.
    void StopInteraction();
    // The tap that leads on (taps are off again when this runs).
    virtual void OnTapped() = 0;

private:
    void OnClicked();
    Platform::Routine DelayedEnabling();

    Platform::NodeHandle _page;
    Platform::RoutineRunner _runner;
    int _tapListener = 0;
};

}  // namespace Corvane::UI
