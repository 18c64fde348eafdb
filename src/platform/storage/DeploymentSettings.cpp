/*
 * Looks up each deployment value afresh on every call, with nothing cached here. Setting picks the
 * source, WithIdentifier then fills in the store addresses, and Switch turns the on-or-off
 * settings into a bool by way of ParseSwitch.
 */
#include "platform/storage/DeploymentSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/StoreSettings.h"

namespace Platform {
namespace {

// An environment variable set to empty text counts as unset, so it cannot blank out a value from
// the file or the default.
std::string Setting(const char* variable, const char* name, const std::string& defaultValue) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return value;
    }
    return StoreSettings::FromFile(name).value_or(defaultValue);
}

std::string WithIdentifier(std::string address,
                           const std::string& id = DeploymentSettings::ApplicationIdentifier()) {
    static constexpr std::string_view Placeholder = "{id}";
    for (std::size_t at = address.find(Placeholder); at != std::string::npos;
         at = address.find(Placeholder, at + id.size())) {
        address.replace(at, Placeholder.size(), id);
    }
    return address;
}

}  // namespace

std::string DeploymentSettings::SupportMailAddress() {
    return Setting("LANTERNFALL_SUPPORT_MAIL", "support_mail", "support@lanternfall.example");
}

std::string DeploymentSettings::ApplicationIdentifier() {
    return Setting("LANTERNFALL_APP_IDENTIFIER", "app_identifier", "com.corvane.lanternfall");
}

std::string DeploymentSettings::AppVersion() {
    return Setting("LANTERNFALL_APP_VERSION", "app_version", Device::AppVersion());
}

std::string DeploymentSettings::BuildVersionCode() {
    return Setting("LANTERNFALL_BUILD_CODE", "build_code", "141");
}

std::string DeploymentSettings::RevisionId() {
    return Setting("LANTERNFALL_REVISION", "revision", "3a3a45fb");
}

std::string DeploymentSettings::StoreAppUrl() {
    return WithIdentifier(
        Setting("LANTERNFALL_STORE_APP_URL", "store_app_url", "market://details?id={id}"));
}

std::string DeploymentSettings::StoreWebUrl() {
    return StoreWebUrlFor(ApplicationIdentifier());
}

std::string DeploymentSettings::StoreWebUrlFor(std::string_view id) {
    return WithIdentifier(Setting("LANTERNFALL_STORE_WEB_URL", "store_web_url",
                                  "https://play.google.com/store/apps/details?id={id}"),
                          std::string(id));
}

std::string DeploymentSettings::ScreenNotch() {
    return Setting("LANTERNFALL_SCREEN_NOTCH", "screen_notch", "");
}

// Case does not matter, but spaces are not trimmed: "ON" is true, "on " is nullopt. Empty text
// counts as off, so it causes no warning in Switch.
std::optional<bool> DeploymentSettings::ParseSwitch(std::string_view text) {
    std::string word(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes outside ASCII.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "on" || word == "true" || word == "yes" || word == "1") return true;
    if (word.empty() || word == "off" || word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

namespace {

bool Switch(const char* variable, const char* name) {
    const std::string setting = Setting(variable, name, "off");
    if (const std::optional<bool> on = DeploymentSettings::ParseSwitch(setting)) return *on;
    Log::Warning(std::string(name) + " \"" + setting + "\" is neither on nor off; it stays off");
    return false;
}

}  // namespace

bool DeploymentSettings::AnalyticsEnabled() {
    return Switch("LANTERNFALL_ANALYTICS", "analytics");
}

bool DeploymentSettings::TestConsoleEnabled() {
    return Switch("LANTERNFALL_TEST_CONSOLE", "test_console");
}

}  // namespace Platform
