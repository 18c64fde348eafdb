#pragma once
// One setting of an outside service: its environment variable when that is set and not empty,
// else its line in the data directory's lanternfall.conf (as StoreSettings reads it), else
// nothing. The cloud save's and the cross-promotion's settings are all read this way.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/StoreSettings.h"

namespace Tessaly {

inline std::optional<std::string> ServiceSetting(const char* variable, const char* name) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return std::string(value);
    }
    return Platform::StoreSettings::FromFile(name);
}

}  // namespace Tessaly
