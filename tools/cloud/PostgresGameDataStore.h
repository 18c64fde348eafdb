#pragma once
// The store for a shared deployment: a PostgreSQL database that several service processes use
// at once (the processes keep nothing themselves, so more of them behind a load balancer serve
// more players). Every statement is sent with its values as parameters, never pasted in.
#include <memory>
#include <string>

#include "ConnectionPool.h"
#include "GameDataStore.h"

namespace LanternfallCloud {

class PostgresGameDataStore : public GameDataStore {
public:
    // Connects with a libpq connection string and makes the table; throws StoreError. The
    // connection string may hold a password: it is never logged or shown.
    explicit PostgresGameDataStore(std::string connectionString);
    ~PostgresGameDataStore() override;

    void Save(const std::string& gameServiceId, const std::string& appUuid,
              const std::string& gameData, std::int64_t savedAtMillis) override;
    std::optional<StoredGameData> Load(const std::string& gameServiceId,
                                       const std::string& appUuid) override;
    std::string Describe() const override { return "postgresql"; }

    class Connection;

private:
    template <class Use>
    auto WithRetry(Use use);

    std::string _connectionString;
    ConnectionPool<Connection> _pool;
};

}  // namespace LanternfallCloud
