#pragma once
// A tween of one property, read and written through callables so that this library knows
// nothing of what it animates.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenValue.h"

namespace Platform {

enum class RotateMode {
    Beyond360,  // the angle moves exactly as far as asked: +360 is one whole turn
    Shortest,   // the angle takes the shorter way round to the end orientation
};

template <Tweenable T>
class PropertyTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter getter, Setter setter, T end, Micros duration)
        : _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(std::move(end)),
          _duration(duration < 0 ? 0 : duration) {}

    Micros Duration() const override { return _duration; }

    RotateMode rotateMode = RotateMode::Beyond360;

protected:
    void Begin() override {
        _from = _getter();
        _to = relative ? static_cast<T>(TweenValue::Add(_from, _end)) : _end;
        if constexpr (std::is_same_v<T, float>) {
            if (rotateMode == RotateMode::Shortest) _to = _from + ShortestTurn(_to - _from);
        }
    }

    void Render(Micros time, Micros duration, bool backwards) override {
        float fraction =
            duration > 0
                ? static_cast<float>(static_cast<double>(time) / static_cast<double>(duration))
                : 1.0f;
        if (backwards) fraction = 1 - fraction;
        Apply(EaseValue(ease, fraction));
    }

    void RewindContent() override { Apply(0); }

private:
    static float ShortestTurn(float degrees) {
        float turn = std::fmod(degrees, 360.0f);
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
        return turn;
    }

    // The ends are set exactly rather than interpolated, so a finished tween leaves the
    // property on its end value to the last bit.
    void Apply(float k) {
        if (k <= 0) {
            _setter(_from);
        } else if (k >= 1) {
            _setter(_to);
        } else {
            _setter(static_cast<T>(TweenValue::Lerp(_from, _to, k)));
        }
    }

    Getter _getter;
    Setter _setter;
    T _end;
    Micros _duration;
    T _from{};
    T _to{};
};

}  // namespace Platform
