#pragma once
// What a build of the game is deployed as: the support mail address, the application
// identifier the stores know it by, its version, build code and revision, and the two
// addresses of its store page. Each comes from its environment variable, else from
// "lanternfall.conf" in the data directory (as StoreSettings reads it), else from its default.
//
//   support_mail          LANTERNFALL_SUPPORT_MAIL          the review request's mail
//   app_identifier        LANTERNFALL_APP_IDENTIFIER        e.g. "com.corvane.lanternfall"
//   app_version           LANTERNFALL_APP_VERSION           default: the program's version
//   build_code            LANTERNFALL_BUILD_CODE            "141"
//   revision              LANTERNFALL_REVISION              "3a3a45fb"
//   store_app_url         LANTERNFALL_STORE_APP_URL         "market://details?id={id}"
//   store_web_url         LANTERNFALL_STORE_WEB_URL
//   "https://play.google.com/store/apps/details?id={id}" screen_notch LANTERNFALL_SCREEN_NOTCH ""
//   (see ScreenNotch)
//   analytics             LANTERNFALL_ANALYTICS             "off" (see AnalyticsEnabled)
//   test_console          LANTERNFALL_TEST_CONSOLE          "off" (see TestConsoleEnabled)
//
// In the two store addresses "{id}" stands for the application identifier.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DeploymentSettings {
public:
    static std::string SupportMailAddress();
    static std::string ApplicationIdentifier();
    static std::string AppVersion();
    static std::string BuildVersionCode();
    static std::string RevisionId();
    // The store page in the store's own app, and the same page on the web, with the
    // application identifier filled in.
    static std::string StoreAppUrl();
    static std::string StoreWebUrl();
    // The same web page for another application of the store (a game the cross-promotion
    // window links to), `id` in place of "{id}".
    static std::string StoreWebUrlFor(std::string_view id);
    // A simulated notch for the desktop, in canvas units of the 1080 x 1920 canvas:
    // "top,bottom" or "top,bottom,left,right"; empty for a screen without one.
    static std::string ScreenNotch();
    // Whether the game records its analytics events, in a file of the data directory (a
    // desktop sends them nowhere). Off unless the setting says "on", "true", "yes" or "1";
    // any other value leaves it off, with a warning naming the value.
    static bool AnalyticsEnabled();
    // Whether F12 opens the developer's test console outside a development run; off unless
    // the setting turns it on, read as AnalyticsEnabled reads its switch.
    static bool TestConsoleEnabled();

    // A yes-or-no setting's text as AnalyticsEnabled reads it; nullopt when it is neither.
    static std::optional<bool> ParseSwitch(std::string_view text);
};

}  // namespace Platform
