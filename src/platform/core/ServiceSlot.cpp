#include "platform/core/ServiceSlot.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

// Never freed: slots that are static members of other files leave it during exit, after
// the statics of this file may have gone.
std::vector<ServiceSlotBase*>& Slots() {
    static auto* slots = new std::vector<ServiceSlotBase*>;
    return *slots;
}

}  // namespace

ServiceSlotBase::ServiceSlotBase() {
    Slots().push_back(this);
}

ServiceSlotBase::~ServiceSlotBase() {
    std::erase(Slots(), this);
}

void ResetServicesForTests() {
    for (ServiceSlotBase* slot : Slots()) slot->Reset();
}

}  // namespace Platform
