#pragma once
// A horizontal slider: a background, a fill from the left up to the value and a handle at
// the value. Pressing or dragging moves the value to the pointer.
#include <memory>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/Image.h"

namespace Platform {

class Slider : public Node {
public:
    explicit Slider(std::string name = "Slider");
    Slider(const Slider&) = default;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Keeps the value inside the new range (raising the change event if it moved).
    void SetRange(float min, float max);
    // Values are rounded to whole numbers.
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamps to the range and raises onValueChanged when the value changes.
    void SetValue(float value);
    // The same without raising the event (a screen showing a stored setting).
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    Event<float> onValueChanged;

    Image* Background() const { return _background; }
    Image* Fill() const { return _fill; }
    Image* Handle() const { return _handle; }

    bool IsHitTarget() const override { return true; }
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    std::unique_ptr<Node> CloneSelf() const override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;
    void UpdateVisuals();
    void MoveToPointer(Vec2 canvasPoint);

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    Image* _background = nullptr;
    Image* _fill = nullptr;
    Image* _handle = nullptr;
};

}  // namespace Platform
