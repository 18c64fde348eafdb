#pragma once
// What the platform knows of the program it runs: the names that end up in paths, settings,
// messages and file formats. The program sets it once at start-up, before anything else
// (tests set it in their fixtures). Until then the platform goes by a neutral identity named
// "app", so that a library used on its own writes nothing in some program's name.
#include <string>

namespace Platform {

struct AppIdentity {
    // The program's name: the prefix of its log lines, the name of its data directory, its
    // configuration file "<name>.conf" and the prefix of its environment settings (the name
    // in capitals and "_", as in GAME_PREFERENCES_SECRET).
    std::string name = "app";
    // Marks that the files on players' devices carry. They name the formats, so they stay
    // what shipped files hold whatever the program is called later.
    std::string saveFormat = "app-save";                      // a save file's "format"
    std::string preferencesFormat = "app-preferences";        // the preferences' "format"
    std::string preferencesKeyContext = "app preferences\n";  // signs the preferences
    // The built-in values of the store's two settings (see StoreSettings), used when neither
    // the environment nor the configuration file gives one.
    std::string legacySavePassword;
    std::string preferencesSecret = "app-preferences";

    // Also gives the log the program's name.
    static void Set(AppIdentity identity);
    static const AppIdentity& Get();

    // The name in capitals, with "_" for anything but letters and digits and after it: the
    // prefix of the environment settings.
    std::string EnvironmentPrefix() const;
};

}  // namespace Platform
