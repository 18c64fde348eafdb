#pragma once
// The game's push button: the standard button plus press feedback. While pressed it
// shrinks and takes the pressed colour; when the press ends (also outside the button) it
// springs back and plays the button-click sound, so every tap is heard, even one that the
// player slides off and that runs no action. Every button of the screens and popups is one.
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/ServiceSlot.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonClickSound.h"

namespace Corvane::UIExtension {

// Which feedback a button gives; bit flags.
enum class TransitionType : int {
    None = 0,
    Scale = 1,
    ColorFade = 2,
    Sound = 4,
    All = Scale | ColorFade | Sound,
};

constexpr TransitionType operator|(TransitionType a, TransitionType b) {
    return static_cast<TransitionType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TransitionType flags, TransitionType flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

class Button : public Platform::PushButton {
public:
    explicit Button(std::string name = "Button");
    Button(const Button&) = default;
    ~Button() override;

    TransitionType transitionType = TransitionType::All;
    Platform::Text* text = nullptr;  // the label, a child of the button
    float transitionDuration = 0.1f;
    float scaleFactorOnPressed = 0.95f;
    float scaleFactorOnDisabled = 1.0f;
    Platform::Color colorOnNormal = Platform::Color::White();
    Platform::Color colorOnPressed{0.78f, 0.78f, 0.78f, 1.0f};
    Platform::Color colorOnDisabled{0.6f, 0.6f, 0.6f, 0.6f};

    // How every button makes its click heard: the sound player, plugged in at start-up.
    // Empty (a tree without sound), releases are silent.
    static inline Platform::ServiceSlot<ButtonClickSound> clickSound{
        "No button click sound is plugged in"};

    // Takes the feedback values of the layout data under `key` (e.g. "Button"); what the
    // data does not give keeps its value.
    void ApplyLayoutValues(const std::string& key);

    bool Interactable() const { return PushButton::Interactable(); }
    // Sets the flag, then shows the state it leaves the button in.
    void Interactable(bool interactable);
    // Colour and scale move to what the interactable flag calls for.
    void OnStateChanged();

protected:
    std::unique_ptr<Platform::Node> CloneSelf() const override;
    void OnCloned(const Platform::CloneMap& map) override;
    void OnPressed() override;
    void OnReleased() override;
    void OnInteractableChanged() override;
    void OnActiveInHierarchyChanged(bool active) override;

private:
    // Stops the scale and colour tweens (when there is a tween manager).
    void KillFeedback() const;
    void FadeColorTo(Platform::Color color);
    void ScaleTo(float scale);
    void PlayClickSound() const;
    // The keys the feedback tweens are found by: the scale is the button's own, the colour
    // may belong to another graphic, so it gets a key of its own.
    const void* ScaleKey() const { return this; }
    const void* ColorKey() const { return &colorOnNormal; }
};

}  // namespace Corvane::UIExtension
