#include "state/StoredValues.h"

#include <set>

#include "platform/core/Log.h"

namespace Corvane::Utility::StoredValues {
namespace {

// Some values are read at every use (the clear count at every statistic change); one line
// per odd value is enough.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void WarnOfWrongKind(const std::exception& error) {
    if (Reported().insert(error.what()).second) {
        Platform::Log::Warning(std::string(error.what()) + "; it reads as its default");
    }
}

void ForgetWarningsForTesting() {
    Reported().clear();
}

}  // namespace Corvane::Utility::StoredValues
