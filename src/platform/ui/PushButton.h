#pragma once
// The standard push button: an image that takes taps. Press, release and click follow the
// pointer that went down on it: the release comes when that pointer is lifted, wherever it
// is; the click only when it is lifted over the button without having dragged. A button that
// is not interactable ignores all three.
#include <memory>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/Image.h"

namespace Platform {

class PushButton : public Image {
public:
    explicit PushButton(std::string name = "Button");
    PushButton(const PushButton&) = default;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _pressed; }

    // The graphic the button's feedback colours; the button itself unless set. A copy of the
    // button points at the copy of its target.
    Graphic* TargetGraphic() const {
        return _targetGraphic ? _targetGraphic : const_cast<PushButton*>(this);
    }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;

    bool IsHitTarget() const override { return true; }
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;
    void OnActiveInHierarchyChanged(bool active) override;

    // Hooks for a button with feedback; each runs before its event's listeners.
    virtual void OnPressed() {}
    virtual void OnReleased() {}
    virtual void OnClicked() {}
    virtual void OnInteractableChanged() {}

private:
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _targetGraphic = nullptr;
};

}  // namespace Platform
