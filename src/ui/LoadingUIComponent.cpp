/*
 * Drives the loading screen through two states. SetupComponent starts the wind music, a turning
 * knob and a routine that rewrites the status line; OnDefaultSetupComplete ends that routine,
 * swaps the turn for a glow and opens the screen to taps. The first tap then closes that gate
 * again and hands over to RootUIComponent. Both states share one tween handle and one routine
 * runner, so each stops the previous animation before starting its own.
 */
#include "ui/LoadingUIComponent.h"

#include "chat/sound/GlobalSoundComponent.h"
#include "platform/core/Errors.h"
#include "platform/ui/Prefab.h"
#include "platform/ui/PushButton.h"
#include "presentation/CommonData.h"
#include "ui/RootUIComponent.h"
#include "ui/ScreenTexts.h"

namespace Corvane::UI {

namespace {

using Utility::GlobalSoundComponent;

// The knob's dim colour at the far end of its glow, and the lengths of a turn and a glow.
constexpr Platform::Color KnobDimmed{0.3f, 0.3f, 0.3f, 0.3f};
constexpr double KnobTurnSeconds = 1.0;
// Length of one fade in one direction; with the Yoyo loop a full glow, white to dim to white,
// takes two seconds.
constexpr double KnobPulseSeconds = 1.0;
// The longest run of dots: "Loading...." and then "Loading." again.
constexpr std::size_t MaxDots = 3;

}  // namespace

LoadingUIComponent::LoadingUIComponent(Platform::Node& canvas, Platform::FrameLoop& loop,
                                       Platform::TweenManager& tweens)
    : SubCanvasComponent(canvas), _runner(loop), _tweens(tweens) {
    backgroundImage = &Platform::FindRequired<Platform::Image>(canvas, "Background");
    loadingText = &Platform::FindRequired<Platform::Text>(canvas, "SafeArea/LoadingText");
    continueText = &Platform::FindRequired<Platform::Text>(canvas, "SafeArea/ContinueText");
    knobImage = &Platform::FindRequired<Platform::Image>(canvas, "SafeArea/Knob");
    crestText = &Platform::FindRequired<Platform::Text>(canvas, "SafeArea/CrestText");
    loadingTextUpdateDelay =
        Platform::ValuesOf(canvas).Get<float>("loadingTextUpdateDelay", loadingTextUpdateDelay);

    // The picture covers the whole canvas, cropped rather than stretched.
    if (const Platform::SpritePtr& sprite = backgroundImage->Sprite()) {
        backgroundImage->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        backgroundImage->SetSizeDelta(
            CoverSize({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())},
                      canvas.Size()));
    }
    crestText->SetActive(false);
    auto& tapArea = Platform::FindRequired<Platform::PushButton>(canvas, "");
    _tapListener = tapArea.onClick.AddListener([this] { OnTap(); });
}

// The routine and the listener use this object and the tween uses its knob, so all three are ended
// here. The button is looked up without throwing, because the node may already be gone.
LoadingUIComponent::~LoadingUIComponent() {
    _runner.StopAll();
    _knobTween.Kill();
    if (auto* tapArea = dynamic_cast<Platform::PushButton*>(RectTransformOrNull()))
        tapArea->onClick.RemoveListener(_tapListener);
}

Platform::Vec2 LoadingUIComponent::CoverSize(Platform::Vec2 pictureSize,
                                             Platform::Vec2 canvasSize) {
    // A picture without area has no ratio to keep and would divide by zero, so the canvas size is
    // used.
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return canvasSize;
    const float ratio = pictureSize.x / pictureSize.y;
    // Fits the height first and falls back to the width if that leaves a gap. On a 1000 x 1000
    // canvas, a 500 x 1000 picture has ratio 0.5 and gives 500 x 1000, too narrow, so it becomes
    // 1000 x 2000.
    Platform::Vec2 size{ratio * canvasSize.y, canvasSize.y};
    if (size.x < canvasSize.x) size = {canvasSize.x, canvasSize.x / ratio};
    return size;
}

void LoadingUIComponent::SetupComponent() {
    GlobalSoundComponent::Get().PlayBackgroundMusic(BackgroundMusic, true, false, false);
    loadingText->SetFont(Utility::CommonData::defaultFont);
    continueText->SetFont(Utility::CommonData::defaultFont);
    continueText->SetActive(false);
    _interactable = false;
    _isLoading = true;
    // The turn is relative to the current angle, so the knob must be back at 0 before the tween is
    // made.
    StopKnob();
    _knobTween = _tweens
                     .Rotate(
                         knobImage, [knob = knobImage] { return knob->Rotation(); },
                         [knob = knobImage](float degrees) { knob->SetRotation(degrees); }, -360.0f,
                         KnobTurnSeconds)
                     .SetRelative()
                     .SetEase(Platform::Ease::InOutCubic)
                     .SetLoops(-1, Platform::LoopType::Restart);
    // A repeated setup would otherwise leave two routines writing the same text.
    _runner.StopAll();
    _runner.Start(UpdateLoadingText());
}

Platform::Routine LoadingUIComponent::UpdateLoadingText() {
    std::string dots;
    while (true) {
        loadingText->SetText(std::string(LoadingStatusString) + dots);
        // The test runs after the text is shown and lets three dots grow to four. The bare word
        // appears only on the first pass; after that the run goes from one to four dots and
        // restarts at one.
        if (dots.size() > MaxDots)
            dots = ".";
        else
            dots += ".";
        co_await Platform::Seconds{loadingTextUpdateDelay};
    }
}

void LoadingUIComponent::StopKnob() {
    _knobTween.Kill();
    _tweens.Kill(knobImage);
    knobImage->SetRotation(0);
    knobImage->SetColor(Platform::Color::White());
}

void LoadingUIComponent::OnDefaultSetupComplete() {
    // Must come before the ready line is set, or the next pass of the dots routine would overwrite
    // it.
    _runner.StopAll();
    _isLoading = false;
    loadingText->SetText(ScreenTexts::UiStringOrEmpty(ReadyCode));
    continueText->SetText(ScreenTexts::UiStringOrEmpty(ContinueCode));
    StopKnob();
    _knobTween = _tweens
                     .To(knobImage, &Platform::Graphic::Color, &Platform::Graphic::SetColor,
                         KnobDimmed, KnobPulseSeconds)
                     .SetEase(Platform::Ease::InCubic)
                     .SetLoops(-1, Platform::LoopType::Yoyo);
    _interactable = true;
    continueText->SetActive(true);
}

void LoadingUIComponent::OnTap() {
    if (!_interactable) return;
    // Cleared before the hand-over, so a second tap cannot start it twice; only
    // OnDefaultSetupComplete sets it again.
    _interactable = false;
    GlobalSoundComponent& sound = GlobalSoundComponent::Get();
    sound.PlayButtonClick();
    sound.StopBackgroundMusic(false, false);
    RootUIComponent::Get().MoveToGameUI(false);
}

void LoadingUIComponent::DeinitializeComponent() {
    _runner.StopAll();
    StopKnob();
    RectTransform().SetActive(false);
}

}  // namespace Corvane::UI
