#include "platform/storage/DeploymentSettings.h"

#include <cstdlib>

#include "platform/device/Device.h"
#include "platform/storage/StoreSettings.h"

namespace Platform {
namespace {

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

}  // namespace Platform
