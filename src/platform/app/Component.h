#pragma once
// Something that exists once in a scene (a screen, a service) and is found there by type.
// A component registers with a scene; it leaves the scene's registry when destroyed, so a
// lookup never returns one that is gone.
#include <cstdint>
#include <string_view>

namespace Platform {

class Scene;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The scene it is registered with, or null.
    Scene* OwnerScene() const { return _scene; }

private:
    friend class Scene;
    Scene* _scene = nullptr;
};

// Counts every change that can make a cached component pointer stale: a component leaving
// a scene, a scene made or destroyed, the current scene reset.
std::uint64_t ComponentEpoch();

// The cache behind the static `Get` of a component of the scene (a screen, the popups, the
// fades): the cached instance, else a search of the current scene, else NullReference with
// the class's own message (or the plain one). Single services that are not components of
// the scene use ServiceSlot (platform/core/ServiceSlot.h) instead.
//
//     static RootUIComponent& Get() { return _component.Get("Cannot find ..."); }
//     static inline Platform::CachedComponent<RootUIComponent> _component;
template <class T>
class CachedComponent {
public:
    T& Get(std::string_view missingMessage);
    T& Get();
    // The cached instance if it is still valid, without searching.
    T* Cached() const { return _epoch == ComponentEpoch() ? _instance : nullptr; }

private:
    T* Search();

    T* _instance = nullptr;
    std::uint64_t _epoch = 0;
};

}  // namespace Platform
