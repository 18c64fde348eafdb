#pragma once
// The service's default store: one SQLite file, written ahead in WAL mode so that loads do not
// wait for saves; every statement is prepared with its values bound, never pasted in.
#include <memory>
#include <mutex>
#include <string>

#include "ConnectionPool.h"
#include "GameDataStore.h"

namespace LanternfallCloud {

class SqliteGameDataStore : public GameDataStore {
public:
    // Opens (or creates) the database and its table; throws StoreError.
    explicit SqliteGameDataStore(std::string path);
    ~SqliteGameDataStore() override;

    void Save(const std::string& gameServiceId, const std::string& appUuid,
              const std::string& gameData, std::int64_t savedAtMillis) override;
    std::optional<StoredGameData> Load(const std::string& gameServiceId,
                                       const std::string& appUuid) override;
    std::string Describe() const override { return "sqlite " + _path; }

    class Connection;

private:
    std::string _path;
    std::mutex _writeMutex;
    ConnectionPool<Connection> _pool;
};

}  // namespace LanternfallCloud
