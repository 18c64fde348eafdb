#pragma once
// Easing curves: each maps the fraction of a tween's time that has passed (0 to 1) to the
// fraction of the way its value has gone. Every curve starts at 0 and ends at exactly 1, so a
// finished tween lands on its end value.
namespace Platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    // What a tween uses when its caller names no ease: quick start, gentle landing.
    Default = OutQuad,
};

float EaseValue(Ease ease, float t);

}  // namespace Platform
