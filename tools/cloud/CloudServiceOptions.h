#pragma once
// The service's command line and settings. Secrets (the service password, a PostgreSQL
// connection string that may hold a password) are read from the environment or a settings
// file, never from the command line, where every user of the machine could read them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CloudService.h"

namespace LanternfallCloud {

struct CloudServiceOptions {
    enum class Action { Serve, Help, NewConfig, ClientSettings };

    Action action = Action::Serve;
    std::string listen = "127.0.0.1";
    int port = 8080;  // 0: the system picks a free port (the start-up line names it)
    std::string sqlitePath = "lanternfall-cloud.db";
    std::string postgres;  // a libpq connection string; empty: SQLite
    std::string certificate;
    std::string key;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int threads = 64;
    std::string configFile;
    std::string newConfigFile;
    ServiceCredentials credentials;

    bool Https() const { return !certificate.empty(); }

    // Throws std::invalid_argument with a message for the user.
    static CloudServiceOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

// `name = value` settings from a file ('#' starts a comment line); nullopt if it is not set.
std::optional<std::string> SettingFromFile(const std::string& file, const std::string& name);

}  // namespace LanternfallCloud
