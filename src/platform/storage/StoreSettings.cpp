#include "platform/storage/StoreSettings.h"

#include <cstdlib>
#include <fstream>

#include "platform/device/DataDirectory.h"

namespace Platform {
namespace {

constexpr const char* DefaultLegacySavePassword = "Tq8#Lm2v!Wz5@Rk9";
constexpr const char* DefaultPreferencesSecret = "lanternfall-preferences-1";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Setting(const char* variable, std::string_view name, const char* defaultValue) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return value;
    }
    return StoreSettings::FromFile(name).value_or(defaultValue);
}

}  // namespace

std::optional<std::string> StoreSettings::FromFile(std::string_view name) {
    std::ifstream in(DataDirectory::Path() / FileName);
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || Trim(text.substr(0, equals)) != name) continue;
        const std::string_view value = Trim(text.substr(equals + 1));
        if (!value.empty()) return std::string(value);
    }
    return std::nullopt;
}

std::string StoreSettings::LegacySavePassword() {
    return Setting("LANTERNFALL_LEGACY_SAVE_PASSWORD", "legacy_save_password",
                   DefaultLegacySavePassword);
}

std::string StoreSettings::PreferencesSecret() {
    return Setting("LANTERNFALL_PREFERENCES_SECRET", "preferences_secret",
                   DefaultPreferencesSecret);
}

}  // namespace Platform
