/*
 * Builds the service's options from the command line first and the settings second. Parse walks
 * the arguments, then ReadSettings fills in the credentials and the database choice, asking the
 * environment before the settings file for each name. Bad input ends in std::invalid_argument with
 * a text meant for the user. Asking for help skips the settings altogether, and writing a new
 * settings file skips the demand for credentials.
 */
#include "CloudServiceOptions.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace LanternfallCloud {
namespace {

// Carriage returns are stripped too, so a settings file with Windows line endings reads the same.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    // Blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Both bounds are inclusive. A number too large for long long is clamped by strtoll to its limit,
// which lies outside the ranges used in this file, so it is refused like other values out of
// range.
long long Number(const std::string& option, const std::string& text, long long low,
                 long long high) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test because strtoll gives 0 for it with end at the terminator,
    // which would pass where 0 is allowed. The test on *end refuses trailing characters, as in
    // "80x".
    if (text.empty() || *end != '\0' || value < low || value > high) {
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(low) +
                                    " to " + std::to_string(high));
    }
    return value;
}

// The environment, else the settings file.
std::optional<std::string> Setting(const CloudServiceOptions& options, const char* variable,
                                   const char* name) {
    // A variable that is set but empty counts as not set, so the file still gets its turn.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return std::string(value);
    }
    if (options.configFile.empty()) return std::nullopt;
    return SettingFromFile(options.configFile, name);
}

void ReadSettings(CloudServiceOptions& options) {
    // Checked up front because SettingFromFile returns nullopt for a file it cannot open, just as
    // for a missing name; the user would otherwise be told that the credentials are not set.
    if (!options.configFile.empty() && !std::ifstream(options.configFile)) {
        throw std::invalid_argument("cannot read the settings file " + options.configFile);
    }
    ServiceCredentials& c = options.credentials;
    c.gameServiceId =
        Setting(options, "LANTERNFALL_CLOUD_GAME_SERVICE_ID", "game_service_id").value_or("");
    c.servicePassword =
        Setting(options, "LANTERNFALL_CLOUD_SERVICE_PASSWORD", "service_password").value_or("");
    // Without this setting keyId keeps its default. The upper bound is the largest std::int32_t,
    // so the cast loses nothing.
    if (auto keyId = Setting(options, "LANTERNFALL_CLOUD_KEY_ID", "key_id")) {
        c.keyId = static_cast<std::int32_t>(Number("key_id", *keyId, 0, 2147483647));
    }
    if (auto postgres = Setting(options, "LANTERNFALL_CLOUD_POSTGRES", "postgres")) {
        options.postgres = *postgres;
    }
    // The credentials are what a new settings file is there to provide, so this must return before
    // they are demanded.
    if (options.action == CloudServiceOptions::Action::NewConfig) return;
    if (c.gameServiceId.empty() || c.servicePassword.empty()) {
        throw std::invalid_argument(
            "game_service_id and service_password must be set (in the --config file or as "
            "LANTERNFALL_CLOUD_GAME_SERVICE_ID and LANTERNFALL_CLOUD_SERVICE_PASSWORD); "
            "--new-config FILE writes a fresh settings file");
    }
}

}  // namespace

// The first line with a non-empty value wins; a name with nothing after the equals sign is passed
// over and the search goes on. Only a line that begins with '#' is a comment: a '#' after a value
// stays part of it.
std::optional<std::string> SettingFromFile(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        // Only the first equals sign splits the line, so a value may contain more: "postgres =
        // host=db user=app" gives "host=db user=app".
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || Trim(text.substr(0, equals)) != name) continue;
        const std::string value = Trim(text.substr(equals + 1));
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

CloudServiceOptions CloudServiceOptions::Parse(const std::vector<std::string>& arguments) {
    CloudServiceOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i onto the value, so the loop does not take it for an option. The reference named
        // option still points at the earlier element, which keeps error messages naming the right
        // option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Returns before ReadSettings, so help works with no credentials set; arguments after
            // it are not looked at.
            options.action = Action::Help;
            return options;
        } else if (option == "--config") {
            options.configFile = value();
        } else if (option == "--listen") {
            options.listen = value();
        } else if (option == "--port") {
            options.port = static_cast<int>(Number(option, value(), 0, 65535));
        } else if (option == "--sqlite") {
            options.sqlitePath = value();
        } else if (option == "--cert") {
            options.certificate = value();
        } else if (option == "--key") {
            options.key = value();
        } else if (option == "--max-body-bytes") {
            options.maxBodyBytes =
                static_cast<std::size_t>(Number(option, value(), 1024, 1LL << 30));
        } else if (option == "--threads") {
            options.threads = static_cast<int>(Number(option, value(), 1, 1024));
        } else if (option == "--new-config") {
            options.action = Action::NewConfig;
            options.newConfigFile = value();
        } else if (option == "--client-settings") {
            options.action = Action::ClientSettings;
        } else {
            throw std::invalid_argument("unknown option " + option + " (see --help)");
        }
    }
    // Comparing the two empty() results for inequality is true exactly when one of the pair is
    // given without the other.
    if (options.certificate.empty() != options.key.empty()) {
        throw std::invalid_argument("--cert and --key go together");
    }
    // Has to follow the loop: --config and --new-config may stand anywhere among the arguments,
    // and ReadSettings depends on both.
    ReadSettings(options);
    return options;
}

// The defaults in this text are typed by hand and must be changed together with the member
// initialisers in the header, such as 8388608 for 8 * 1024 * 1024.
const char* CloudServiceOptions::Usage() {
    return R"(lanternfall-cloud: the cloud-save service of Lanternfall.

  lanternfall-cloud --config FILE [options]     serve the save and load endpoints
  lanternfall-cloud --new-config FILE           write a settings file with a fresh game id
                                                and service password, then exit
  lanternfall-cloud --config FILE --client-settings [--listen A --port N --cert C --key K]
                                                print the game's lanternfall.conf lines

options:
  --listen ADDRESS        address to serve on (default 127.0.0.1)
  --port N                port (default 8080; 0 picks a free one, named at start-up)
  --sqlite FILE           SQLite database (default lanternfall-cloud.db)
  --cert FILE --key FILE  serve HTTPS with this PEM certificate and key
  --max-body-bytes N      refuse larger requests with 413 (default 8388608)
  --threads N             request threads, at least the clients expected at once (default 64)

settings (environment variable, else a `name = value` line of the --config file):
  LANTERNFALL_CLOUD_GAME_SERVICE_ID   game_service_id    the game's GUID
  LANTERNFALL_CLOUD_SERVICE_PASSWORD  service_password   the password the game's Key is made with
  LANTERNFALL_CLOUD_KEY_ID            key_id             number of that password (default 9)
  LANTERNFALL_CLOUD_POSTGRES          postgres           libpq connection string: use PostgreSQL
                                                         instead of SQLite
)";
}

}  // namespace LanternfallCloud
