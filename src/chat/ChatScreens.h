#pragma once
// What the chat script hands over to the screens around it. The screens sit above the chat
// (the game screen, the death and end screens), so the chat reaches them through these small
// interfaces, which the real screens implement. Each is found like any component that exists
// once: the cached instance, else a search of the running scene, else the screen's error. A
// screen that implements one of them registers with the scene as a component.
#include <cstdint>

#include "platform/app/Component.h"

namespace Corvane::UI {

// The game screen's switches that the script turns: taps on the game screen, the back key,
// and the autosave on focus loss and quit.
class IGameScreen {
public:
    virtual ~IGameScreen() = default;

    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool EnableEscapeInteraction() const = 0;
    virtual void SetEnableEscapeInteraction(bool enable) = 0;
    virtual bool AutoSaveEnabled() const = 0;
    virtual void SetAutoSaveEnabled(bool enabled) = 0;

    // NullReference "No object in the scene carries the GameUIComponent" when there is none.
    static IGameScreen& Get();

private:
    static inline Platform::CachedComponent<IGameScreen> _component;
};

// The death screen: shows the death of `End` record `id` over the chat.
class IDeathScreen {
public:
    virtual ~IDeathScreen() = default;
    virtual void Show(std::int32_t id) = 0;

    static IDeathScreen& Get();

private:
    static inline Platform::CachedComponent<IDeathScreen> _component;
};

// The end screen: a dream (no credits) or an ending (the credits may follow).
class IEndScreen {
public:
    virtual ~IEndScreen() = default;
    virtual void Show(std::int32_t index, bool doShowEndCredit) = 0;

    static IEndScreen& Get();

private:
    static inline Platform::CachedComponent<IEndScreen> _component;
};

}  // namespace Corvane::UI
