#pragma once
// How a tween moves between two values of a property: plain numbers, 2D vectors (any type
// of just float x and y) and colours with float channels (any type of just float r, g, b,
// a, such as Platform::Color).
#include <concepts>
#include <type_traits>

namespace Platform {

// The members are named as written, plain float fields, and are all the type holds: a
// rectangle has an x and a y too, but interpolating only those would be a surprise.
template <class T>
concept TweenVector = sizeof(T) == 2 * sizeof(float) && requires(T v) {
    { v.x } -> std::same_as<float&>;
    { v.y } -> std::same_as<float&>;
};

template <class T>
concept TweenColor = sizeof(T) == 4 * sizeof(float) && requires(T c) {
    { c.r } -> std::same_as<float&>;
    { c.g } -> std::same_as<float&>;
    { c.b } -> std::same_as<float&>;
    { c.a } -> std::same_as<float&>;
};

namespace TweenValue {

inline float Lerp(float a, float b, float k) {
    return a + (b - a) * k;
}

inline float Add(float a, float b) {
    return a + b;
}

template <TweenVector T>
T Lerp(const T& a, const T& b, float k) {
    T out = a;
    out.x = Lerp(a.x, b.x, k);
    out.y = Lerp(a.y, b.y, k);
    return out;
}

template <TweenVector T>
T Add(const T& a, const T& b) {
    T out = a;
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    return out;
}

template <TweenColor T>
T Lerp(const T& a, const T& b, float k) {
    T out = a;
    out.r = Lerp(a.r, b.r, k);
    out.g = Lerp(a.g, b.g, k);
    out.b = Lerp(a.b, b.b, k);
    out.a = Lerp(a.a, b.a, k);
    return out;
}

template <TweenColor T>
T Add(const T& a, const T& b) {
    T out = a;
    out.r = a.r + b.r;
    out.g = a.g + b.g;
    out.b = a.b + b.b;
    out.a = a.a + b.a;
    return out;
}

}  // namespace TweenValue

template <class T>
concept Tweenable = requires(const T& a, const T& b, float k) {
    { TweenValue::Lerp(a, b, k) } -> std::convertible_to<T>;
    { TweenValue::Add(a, b) } -> std::convertible_to<T>;
};

}  // namespace Platform
