/*
 * Turns press, release, interactable and visibility changes into colour and scale feedback. The
 * hooks test the bits of transitionType and hand a target value to FadeColorTo or ScaleTo, which
 * replace the running tween of the same key or, without a tween manager, write the value at once.
 * Hiding the button skips the animation and sets the resting values directly.
 */
#include "presentation/Button.h"

#include "platform/ui/LayoutValues.h"
#include "presentation/TweenAccess.h"

namespace Corvane::UIExtension {

namespace {

using Platform::LayoutValues;

}  // namespace

Button::Button(std::string name) : PushButton(std::move(name)) {}

Button::~Button() {
    // The tweens write through pointers to this button: they must not outlive it.
    KillFeedback();
}

void Button::ApplyLayoutValues(const std::string& key) {
    // The flags are read as one integer: 5, for example, gives Scale and Sound without ColorFade.
    transitionType = static_cast<TransitionType>(
        LayoutValues::Int(key + ".transitionType", static_cast<int>(transitionType)));
    transitionDuration = LayoutValues::Float(key + ".transitionDuration", transitionDuration);
    scaleFactorOnPressed = LayoutValues::Float(key + ".scaleFactorOnPressed", scaleFactorOnPressed);
    scaleFactorOnDisabled =
        LayoutValues::Float(key + ".scaleFactorOnDisabled", scaleFactorOnDisabled);
    colorOnNormal = LayoutValues::Color(key + ".colorOnNormal", colorOnNormal);
    colorOnPressed = LayoutValues::Color(key + ".colorOnPressed", colorOnPressed);
    colorOnDisabled = LayoutValues::Color(key + ".colorOnDisabled", colorOnDisabled);
}

void Button::Interactable(bool interactable) {
    SetInteractable(interactable);
}

void Button::OnInteractableChanged() {
    OnStateChanged();
}

void Button::OnStateChanged() {
    const bool on = Interactable();
    if (HasFlag(transitionType, TransitionType::ColorFade)) {
        FadeColorTo(on ? colorOnNormal : colorOnDisabled);
    }
    if (HasFlag(transitionType, TransitionType::Scale)) {
        ScaleTo(on ? 1.0f : scaleFactorOnDisabled);
    }
}

void Button::OnPressed() {
    if (!Interactable()) return;
    if (HasFlag(transitionType, TransitionType::ColorFade)) FadeColorTo(colorOnPressed);
    if (HasFlag(transitionType, TransitionType::Scale)) ScaleTo(scaleFactorOnPressed);
}

void Button::OnReleased() {
    // A button disabled while held keeps its disabled look and stays silent; going on would fade
    // it to colorOnNormal.
    if (!Interactable()) return;
    if (HasFlag(transitionType, TransitionType::ColorFade)) FadeColorTo(colorOnNormal);
    if (HasFlag(transitionType, TransitionType::Scale)) ScaleTo(1.0f);
    if (HasFlag(transitionType, TransitionType::Sound)) PlayClickSound();
}

void Button::OnActiveInHierarchyChanged(bool active) {
    PushButton::OnActiveInHierarchyChanged(active);
    if (active) return;
    // Hidden while held: it must not come back shrunk and dark, so it lands on its
    // resting state at once.
    KillFeedback();
    // With the tweens killed first, no later frame can overwrite the values set here.
    const bool on = Interactable();
    if (HasFlag(transitionType, TransitionType::ColorFade)) {
        TargetGraphic()->SetColor(on ? colorOnNormal : colorOnDisabled);
    }
    if (HasFlag(transitionType, TransitionType::Scale)) {
        SetLocalScale(on ? 1.0f : scaleFactorOnDisabled);
    }
}

void Button::KillFeedback() const {
    if (auto* manager = CurrentTweensOrNull()) {
        manager->Kill(ScaleKey());
        manager->Kill(ColorKey());
    }
}

// The graphic is looked up once and captured, so a running fade keeps writing to the one that was
// the target when it began.
void Button::FadeColorTo(Platform::Color color) {
    auto* manager = CurrentTweensOrNull();
    Platform::Graphic* graphic = TargetGraphic();
    if (!manager) {
        graphic->SetColor(color);
        return;
    }
    // The old fade goes first, else two tweens with different targets would write the same colour.
    manager->Kill(ColorKey());
    manager->To(
        ColorKey(), [graphic] { return graphic->Color(); },
        [graphic](const Platform::Color& c) { graphic->SetColor(c); }, color, transitionDuration);
}

void Button::ScaleTo(float scale) {
    auto* manager = CurrentTweensOrNull();
    if (!manager) {
        SetLocalScale(scale);
        return;
    }
    manager->Kill(ScaleKey());
    manager->To(
        ScaleKey(), [this] { return LocalScale(); },
        [this](const Platform::Vec2& v) { SetLocalScale(v); }, Platform::Vec2{scale, scale},
        transitionDuration);
}

void Button::PlayClickSound() const {
    if (ButtonClickSound* sound = clickSound.Find()) sound->PlayButtonClick();
}

// The copy has its own address and so its own tween keys: killing its feedback leaves the source's
// tweens alone.
std::unique_ptr<Platform::Node> Button::CloneSelf() const {
    return std::make_unique<Button>(*this);
}

void Button::OnCloned(const Platform::CloneMap& map) {
    PushButton::OnCloned(map);
    // The copy constructor took the pointer as it was, so until this remap the clone's text is
    // still the source's label.
    text = map.Remap(text);
}

}  // namespace Corvane::UIExtension
