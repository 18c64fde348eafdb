#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
        // The exponential curves never reach their ends on their own; pin them so that a
        // finished tween sits exactly on its start or end value.
        case Ease::InExpo:
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : 1 - std::exp2(10 - 20 * t) / 2;
    }
    return t;
}

}  // namespace Platform
