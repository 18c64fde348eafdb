/*
 * Remembers every warning text in one process-wide set, so a message reaches the log only when
 * inserting it finds it new.
 */
#include "state/StoredValues.h"

#include <set>

#include "platform/core/Log.h"

namespace Corvane::Utility::StoredValues {
namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void WarnOnce(const std::string& message) {
    if (Reported().insert(message).second) Platform::Log::Warning(message);
}

void ForgetWarningsForTests() {
    Reported().clear();
}

}  // namespace Corvane::Utility::StoredValues
