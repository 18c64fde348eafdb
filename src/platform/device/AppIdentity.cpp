/*
 * Holds the one identity of the process, which has the struct's defaults until it is set.
 */
#include "platform/device/AppIdentity.h"

#include <cctype>

#include "platform/core/Log.h"

namespace Platform {
namespace {

AppIdentity& Current() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

void AppIdentity::Set(AppIdentity identity) {
    // Must come before the move below, which would leave the name unspecified.
    Log::SetProgramName(identity.name);
    Current() = std::move(identity);
}

const AppIdentity& AppIdentity::Get() {
    return Current();
}

std::string AppIdentity::EnvironmentPrefix() const {
    std::string prefix;
    for (const char c : name) {
        // The character functions are undefined for negative values, hence the casts. The name
        // "my-game2" gives "MY_GAME2_".
        prefix.push_back(std::isalnum(static_cast<unsigned char>(c))
                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                             : '_');
    }
    return prefix + "_";
}

}  // namespace Platform
