/*
 * Looks a setting up in three places in turn: an environment variable, the configuration file and
 * a built-in value. The public getters differ only in the names and the default they give to
 * Setting, which calls FromFile when the environment has nothing. No result is kept here, so each
 * call reads the environment, and if need be the file, again.
 */
#include "platform/storage/StoreSettings.h"

#include <cstdlib>
#include <fstream>

#include "platform/device/AppIdentity.h"
#include "platform/device/DataDirectory.h"

namespace Platform {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // A line read from a file with CRLF endings can still end in '\r', which would otherwise
    // become part of the value.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// `variable` after the program's prefix, else `name` in the configuration file, else the
// built-in value.
std::string Setting(const char* variable, std::string_view name, const std::string& builtIn) {
    const std::string environment = AppIdentity::Get().EnvironmentPrefix() + variable;
    // A variable that is set but empty counts as unset.
    if (const char* value = std::getenv(environment.c_str());
        value != nullptr && value[0] != '\0') {
        return value;
    }
    return StoreSettings::FromFile(name).value_or(builtIn);
}

}  // namespace

std::string StoreSettings::FileName() {
    return AppIdentity::Get().name + ".conf";
}

std::optional<std::string> StoreSettings::FromFile(std::string_view name) {
    // If the file cannot be opened, the first getline fails and the result is nullopt.
    std::ifstream in(DataDirectory::Path() / FileName());
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first '=' splits the line, so "name = a=b" gives "a=b".
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || Trim(text.substr(0, equals)) != name) continue;
        const std::string_view value = Trim(text.substr(equals + 1));
        // An empty value does not end the search: the first line that gives this name a non-empty
        // value wins.
        if (!value.empty()) return std::string(value);
    }
    return std::nullopt;
}

std::string StoreSettings::LegacySavePassword() {
    return Setting("LEGACY_SAVE_PASSWORD", "legacy_save_password",
                   AppIdentity::Get().legacySavePassword);
}

std::string StoreSettings::PreferencesSecret() {
    return Setting("PREFERENCES_SECRET", "preferences_secret",
                   AppIdentity::Get().preferencesSecret);
}

}  // namespace Platform
