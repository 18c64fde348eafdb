#pragma once
// The store's two secrets, as settings: the password of the legacy encrypted save form and the
// secret of the preferences store. Each comes from its environment variable, else from the
// configuration file "<name>.conf" in the data directory ("name = value" lines, '#'
// comments), else from the program's built-in value (AppIdentity). Neither is ever written
// to the log. With the program named "game":
//
//   legacy_save_password   GAME_LEGACY_SAVE_PASSWORD
//   preferences_secret     GAME_PREFERENCES_SECRET
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class StoreSettings {
public:
    // "<name>.conf", after the program's name.
    static std::string FileName();

    static std::string LegacySavePassword();
    static std::string PreferencesSecret();

    // The value of `name` in the configuration file, if the file sets it.
    static std::optional<std::string> FromFile(std::string_view name);
};

}  // namespace Platform
