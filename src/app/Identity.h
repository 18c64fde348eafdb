#pragma once
// Lanternfall as the platform knows it: the names in its paths, settings and log, the marks
// its files carry and its built-in store settings. main sets it before anything else; the
// tools that read the game's files and the tests set it too.
#include "platform/device/AppIdentity.h"

namespace App {

inline Platform::AppIdentity Identity() {
    Platform::AppIdentity identity;
    identity.name = "lanternfall";
    // What players' files already hold: never to change.
    identity.saveFormat = "lanternfall-save";
    identity.preferencesFormat = "lanternfall-preferences";
    identity.preferencesKeyContext = "lanternfall preferences\n";
    // Built-in values of settings (LANTERNFALL_LEGACY_SAVE_PASSWORD, ..._PREFERENCES_SECRET).
    identity.legacySavePassword = "Tq8#Lm2v!Wz5@Rk9";
    identity.preferencesSecret = "lanternfall-preferences-1";
    return identity;
}

}  // namespace App
