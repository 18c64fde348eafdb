#pragma once
// Where the service keeps the latest progress of each device: one row per game and AppUUID
// with the time it was saved. Stores are shared by the request threads; every operation is
// safe to call from any of them. Failures throw StoreError (the request is answered with
// SERVER_ERROR).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace LanternfallCloud {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StoredGameData {
    std::string gameData;
    std::int64_t savedAtMillis = 0;  // milliseconds since 1970-01-01 UTC
};

class GameDataStore {
public:
    virtual ~GameDataStore() = default;
    // Replaces the stored progress of this device, or adds it.
    virtual void Save(const std::string& gameServiceId, const std::string& appUuid,
                      const std::string& gameData, std::int64_t savedAtMillis) = 0;
    virtual std::optional<StoredGameData> Load(const std::string& gameServiceId,
                                               const std::string& appUuid) = 0;
    // "sqlite FILE" or "postgresql": for the start-up line, never the connection string.
    virtual std::string Describe() const = 0;
};

}  // namespace LanternfallCloud
