#pragma once
// Where the cloud-save service is and how the game proves itself to it. Nothing here is built
// in: every value is a setting, from its environment variable, else from the data
// directory's lanternfall.conf, as the store's own settings are read. The credentials are
// never logged and never shown; a missing or malformed one is named, never quoted.
//
//   cloud_url               LANTERNFALL_CLOUD_URL               base address, e.g. https://host
//   cloud_game_service_id   LANTERNFALL_CLOUD_GAME_SERVICE_ID   the game's GUID at the service
//   cloud_encryption_key    LANTERNFALL_CLOUD_ENCRYPTION_KEY    the service password, encrypted
//   cloud_password          LANTERNFALL_CLOUD_PASSWORD          pass phrase that decrypts it
//   cloud_ca_file           LANTERNFALL_CLOUD_CA_FILE           optional: a private service's CA
//   cloud_timeout_seconds   LANTERNFALL_CLOUD_TIMEOUT_SECONDS   optional: whole request, 30
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tessaly::API::UserGameData {

// The cloud save is not set up (a setting is missing or malformed); raised before any request.
class CloudConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ApiConfig {
    static constexpr const char* VERSION = "v1";
    static constexpr std::int32_t ENCRYPTION_KEY_ID = 9;
    // The largest answer taken: well above any progress the service stores.
    static constexpr std::size_t MaxAnswerBytes = 16 * 1024 * 1024;

    std::string URL;
    std::string GAME_SERVICE_ID;
    std::string ENCRYPTION_KEY;
    std::string PASSWORD;
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};

    // Reads the settings; throws CloudConfigurationError naming what is missing or malformed.
    static ApiConfig Load();

    // "{URL}/{VERSION}/userGameData/save/" and ".../load/".
    std::string SaveUrl() const;
    std::string LoadUrl() const;
};

}  // namespace Tessaly::API::UserGameData
