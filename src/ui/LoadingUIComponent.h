#pragma once
// The loading screen: a picture of the harbour at night, a turning lantern knob and the status
// line "Loading" with its dots while the tables are read; then the knob dims and glows, the
// status line says it is ready and a tap anywhere leads into play, once.
//
// The screen is the root of its prefab (Layout/Prefabs/Loading/LoadingScreen), a transparent
// PushButton; its parts: "Background" (Image) and, in "SafeArea", "LoadingText",
// "ContinueText" and "CrestText" (Text) and "Knob" (Image). The root's values may set
// "loadingTextUpdateDelay" (seconds).
#include <string>

#include "platform/routine/FrameLoop.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/SubCanvasComponent.h"

namespace Corvane::UI {

class LoadingUIComponent : public SubCanvasComponent {
public:
    static constexpr const char* LoadingStatusString = "Loading";
    static constexpr const char* BackgroundMusic = "00_wind";
    // The ready line and the tap prompt (UI strings).
    static constexpr std::int32_t ReadyCode = 1;
    static constexpr std::int32_t ContinueCode = 0;

    LoadingUIComponent(Platform::Node& canvas, Platform::FrameLoop& loop,
                       Platform::TweenManager& tweens);
    ~LoadingUIComponent() override;

    Platform::Image* backgroundImage = nullptr;
    Platform::Text* loadingText = nullptr;
    Platform::Text* continueText = nullptr;
    Platform::Image* knobImage = nullptr;
    float loadingTextUpdateDelay = 0.5f;
    Platform::Text* crestText = nullptr;

    // The music, the fonts, the turning knob and the status line's dots.
    void SetupComponent() override;
    // Every table is read: the ready line, the glowing knob, and taps are taken.
    void OnDefaultSetupComplete();
    void DeinitializeComponent();
    // A tap anywhere on the screen.
    void OnTap();

    bool IsInteractable() const { return _interactable; }

    // The background picture's size that covers the canvas without distortion, for a picture
    // of pictureSize on a canvas of canvasSize.
    static Platform::Vec2 CoverSize(Platform::Vec2 pictureSize, Platform::Vec2 canvasSize);

private:
    Platform::Routine UpdateLoadingText();
    void StopKnob();

    Platform::RoutineRunner _runner;
    Platform::TweenManager& _tweens;
    Platform::Tween _knobTween;
    bool _isLoading = false;
    bool _interactable = false;
    int _tapListener = 0;
};

}  // namespace Corvane::UI
