/*
 * Turns pointer events into press, release and click, with one held flag tying a release to its
 * press.
 */
#include "platform/ui/PushButton.h"

namespace Platform {

PushButton::PushButton(std::string name) : Image(std::move(name)) {}

std::unique_ptr<Node> PushButton::CloneSelf() const {
    return std::make_unique<PushButton>(*this);
}

// The copy constructor also copied the original's target and held state; the target is remapped
// and the copy starts unpressed.
void PushButton::OnCloned(const CloneMap& map) {
    Image::OnCloned(map);
    _targetGraphic = map.Remap(_targetGraphic);
    _pressed = false;
}

void PushButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    OnInteractableChanged();
}

void PushButton::OnPointerDown(const PointerEvent&) {
    if (!_interactable) return;
    _pressed = true;
    OnPressed();
    onPress.Invoke();
}

// The flag is cleared before the interactable test, so a button disabled while held does not stay
// pressed, though its release goes unreported.
void PushButton::OnPointerUp(const PointerEvent&) {
    if (!_pressed) return;
    _pressed = false;
    if (!_interactable) return;
    OnReleased();
    onRelease.Invoke();
}

void PushButton::OnPointerClick(const PointerEvent&) {
    if (!_interactable) return;
    OnClicked();
    onClick.Invoke();
}

void PushButton::OnActiveInHierarchyChanged(bool active) {
    // A button hidden while held is no longer held; it shows its normal state when back.
    if (!active) _pressed = false;
}

}  // namespace Platform
