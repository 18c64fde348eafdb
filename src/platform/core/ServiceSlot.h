#pragma once
// "The one X" that is not a component of the scene: a service that a lower layer calls and a
// higher layer provides (a listener that lower code tells, the sound a widget makes). The
// owner plugs it in at start-up and takes it out when it goes; the slot never owns what it
// holds. Components of the scene are found through their static `Get` and `CachedComponent`
// instead; these two are the only ways to reach a single instance.
//
//     static inline Platform::ServiceSlot<Listener> instance{"No listener is plugged in"};
//     Listener::instance.Set(*this);              // the owner, at start-up
//     Listener::instance.Release(*this);          // the owner, when it goes
//     Listener::instance.Get().OnChanged();       // NullReference with the message when empty
//     if (auto* l = Listener::instance.Find()) {} // a service that may be absent
#include <string>
#include <string_view>

#include "platform/core/Errors.h"

namespace Platform {

// What every slot is to the tests' reset; the scene's own "current scene" is one too.
class ServiceSlotBase {
public:
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;

    // Empties the slot.
    virtual void Reset() = 0;

protected:
    ServiceSlotBase();
    virtual ~ServiceSlotBase();
};

// Tests: empties every slot, the current scene's included (which also forgets every cached
// component), so nothing one test plugged in reaches the next.
void ResetServicesForTests();

template <class T>
class ServiceSlot : public ServiceSlotBase {
public:
    // The message of the NullReference that Get raises while the slot is empty; a literal.
    explicit ServiceSlot(std::string_view missingMessage) : _missingMessage(missingMessage) {}

    void Set(T& service) { _service = &service; }
    // Empties the slot only while it holds this service, so an owner that goes does not
    // take out the one that replaced it.
    void Release(const T& service) {
        if (_service == &service) _service = nullptr;
    }
    void Reset() override { _service = nullptr; }

    T& Get() const {
        if (!_service) throw NullReference(std::string(_missingMessage));
        return *_service;
    }
    // The service, or null while none is plugged in.
    T* Find() const { return _service; }

private:
    std::string_view _missingMessage;
    T* _service = nullptr;
};

}  // namespace Platform
