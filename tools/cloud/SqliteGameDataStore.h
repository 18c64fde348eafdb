#pragma once
// The service's default store: one SQLite file, written ahead in WAL mode so that loads do not
// wait for saves; every statement is prepared with its values bound, never pasted in.
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    struct PendingSave {
        std::string gameServiceId;
        std::string appUuid;
        std::string gameData;
        std::int64_t savedAtMillis = 0;
        bool done = false;
        std::exception_ptr error;
    };
    void CommitTogether(const std::vector<PendingSave*>& batch);

    std::string _path;
    ConnectionPool<Connection> _pool;
    std::mutex _queueMutex;
    std::condition_variable _committed;
    std::vector<PendingSave*> _queue;
    bool _committing = false;
};

}  // namespace LanternfallCloud
