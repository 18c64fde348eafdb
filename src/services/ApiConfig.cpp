/*
 * Collects the cloud-save settings and builds the two request addresses from them. Load reads the
 * required values first and reports all the absent ones in a single error, then reads the optional
 * ones over their defaults.
 */
#include "services/ApiConfig.h"

#include <optional>
#include <vector>

#include "services/ServiceSetting.h"

namespace Tessaly::API::UserGameData {
namespace {

std::string Endpoint(const ApiConfig& config, const char* path) {
    std::string base = config.URL;
    // "https://host/" and "https://host" name the same service.
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + ApiConfig::VERSION + "/" + path + "/";
}

std::chrono::milliseconds Seconds(const std::string& text) {
    char* end = nullptr;
    // strtod stops at the first character it cannot use. An end still at the start means no number
    // was found, and an end before the terminator means text is left over, as in "30s".
    const double seconds = std::strtod(text.c_str(), &end);
    // Written as !(seconds > 0) so that "nan", which strtod accepts, is refused too.
    if (end == text.c_str() || *end != '\0' || !(seconds > 0) || seconds > 600) {
        throw CloudConfigurationError(
            "cloud_timeout_seconds must be a number of seconds above 0 and at most 600");
    }
    // Converted to milliseconds with the rest cut off: "2.5" gives 2500.
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

ApiConfig ApiConfig::Load() {
    ApiConfig config;
    std::vector<std::string> missing;
    auto take = [&](const char* variable, const char* name, std::string& out) {
        if (std::optional<std::string> value = ServiceSetting(variable, name)) {
            out = std::move(*value);
        } else {
            // Only the setting's name is noted, and reading goes on so that the error can list
            // every absent one.
            missing.emplace_back(name);
        }
    };
    take("LANTERNFALL_CLOUD_URL", "cloud_url", config.URL);
    take("LANTERNFALL_CLOUD_GAME_SERVICE_ID", "cloud_game_service_id", config.GAME_SERVICE_ID);
    take("LANTERNFALL_CLOUD_ENCRYPTION_KEY", "cloud_encryption_key", config.ENCRYPTION_KEY);
    take("LANTERNFALL_CLOUD_PASSWORD", "cloud_password", config.PASSWORD);
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        throw CloudConfigurationError("the cloud save is not set up: " + names + " not set");
    }
    config.caFile = ServiceSetting("LANTERNFALL_CLOUD_CA_FILE", "cloud_ca_file").value_or("");
    if (auto timeout =
            ServiceSetting("LANTERNFALL_CLOUD_TIMEOUT_SECONDS", "cloud_timeout_seconds")) {
        config.totalTimeout = Seconds(*timeout);
        // Connecting may not outlast the whole request: a timeout of 5 seconds lowers the connect
        // limit from 10000 to 5000 ms, while 60 leaves it at 10000.
        config.connectTimeout = std::min(config.connectTimeout, config.totalTimeout);
    }
    return config;
}

std::string ApiConfig::SaveUrl() const {
    return Endpoint(*this, "userGameData/save");
}

std::string ApiConfig::LoadUrl() const {
    return Endpoint(*this, "userGameData/load");
}

}  // namespace Tessaly::API::UserGameData
