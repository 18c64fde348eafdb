/*
 * Keeps a number within a range and shows it by moving anchors: the fill's right edge and the
 * handle both stand at the value's fraction of the width. Pointer input becomes a fraction, then a
 * value, and takes the same path through Set as the setters, which constrains it, updates the
 * visuals and then raises the event if asked to.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Slider::Slider(std::string name) : Node(std::move(name)) {
    SetSizeDelta({600, 60});
    _background = Add<Image>("Background");
    _background->FillParent();
    _background->SetColor({0.8f, 0.8f, 0.8f, 1});
    _fill = Add<Image>("Fill");
    _fill->SetAnchors({0, 0}, {0, 1});
    _fill->SetSizeDelta({0, 0});
    _fill->SetPivot({0, 0.5f});
    _fill->SetColor({0.35f, 0.6f, 0.95f, 1});
    _handle = Add<Image>("Handle");
    _handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    _handle->SetSizeDelta({60, 60});
    UpdateVisuals();
}

std::unique_ptr<Node> Slider::CloneSelf() const {
    return std::make_unique<Slider>(*this);
}

void Slider::OnCloned(const CloneMap& map) {
    Node::OnCloned(map);
    _background = map.Remap(_background);
    _fill = map.Remap(_fill);
    _handle = map.Remap(_handle);
}

float Slider::Constrain(float value) const {
    // std::clamp needs its bounds in order, and a range may run backwards, from a high minimum to
    // a low maximum.
    float lo = std::min(_min, _max);
    float hi = std::max(_min, _max);
    value = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Constrain(value);
    // Compared after constraining, so dragging on past an end raises no more events.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    Set(_value, true);
    // Set returns early when the value still fits, yet its place may have changed: 5 is halfway
    // along 0 to 10 but a quarter along 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (_fill) _fill->SetAnchorMax({t, 1});
    if (_handle) _handle->SetAnchors({t, 0.5f}, {t, 0.5f});
}

// A press 150 from the left edge of a slider 600 wide gives 0.25; points beyond the edges are
// clamped in SetNormalizedValue.
void Slider::MoveToPointer(Vec2 canvasPoint) {
    Vec2 local;
    if (!_interactable || !CanvasToLocal(canvasPoint, local)) return;
    Rect rect = LocalRect();
    if (rect.width <= 0) return;
    SetNormalizedValue((local.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    MoveToPointer(event.position);
}
void Slider::OnDrag(const PointerEvent& event) {
    MoveToPointer(event.position);
}

}  // namespace Platform
