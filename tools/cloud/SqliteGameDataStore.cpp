#include "SqliteGameDataStore.h"

#include <sqlite3.h>

namespace LanternfallCloud {
namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS user_game_data ("
    " game_service_id TEXT NOT NULL,"
    " app_uuid TEXT NOT NULL,"
    " game_data TEXT NOT NULL,"
    " saved_at INTEGER NOT NULL,"
    " PRIMARY KEY (game_service_id, app_uuid))";
constexpr const char* Upsert =
    "INSERT INTO user_game_data (game_service_id, app_uuid, game_data, saved_at)"
    " VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (game_service_id, app_uuid)"
    " DO UPDATE SET game_data = excluded.game_data, saved_at = excluded.saved_at";
constexpr const char* Select =
    "SELECT game_data, saved_at FROM user_game_data"
    " WHERE game_service_id = ?1 AND app_uuid = ?2";

// A prepared statement, finalised however the scope is left.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    int Step() { return sqlite3_step(_statement); }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace

class SqliteGameDataStore::Connection {
public:
    explicit Connection(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
            const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw StoreError("sqlite: cannot open " + path + ": " + reason);
        }
        // Concurrent saves wait for each other instead of failing at once.
        sqlite3_busy_timeout(_db, 10000);
        Execute("PRAGMA journal_mode=WAL");
        Execute(CreateTable);
    }
    ~Connection() { sqlite3_close(_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Db() const { return _db; }
    [[noreturn]] void Fail() const {
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(_db));
    }

    void Execute(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }

private:
    sqlite3* _db = nullptr;
};

namespace {

// An SQLite connection stays usable after a failed statement.
bool NeverBroken(const SqliteGameDataStore::Connection&) {
    return false;
}

}  // namespace

SqliteGameDataStore::SqliteGameDataStore(std::string path)
    : _path(std::move(path)), _pool([this] { return std::make_unique<Connection>(_path); }) {
    // Opened once now, so that a bad path stops the service at start-up, not at the first save.
    _pool.With([](Connection&) { return 0; }, NeverBroken);
}

SqliteGameDataStore::~SqliteGameDataStore() = default;

void SqliteGameDataStore::Save(const std::string& gameServiceId, const std::string& appUuid,
                               const std::string& gameData, std::int64_t savedAtMillis) {
    // SQLite takes one writer at a time, and a durable commit costs a disk flush. Saves that
    // arrive while a commit runs wait for it and then go to disk together, in one transaction
    // and one flush, led by whichever of them gets there first (group commit). Left to SQLite's
    // busy handler, which sleeps and retries, some saves waited seconds.
    PendingSave mine{gameServiceId, appUuid, gameData, savedAtMillis};
    std::unique_lock lock(_queueMutex);
    _queue.push_back(&mine);
    while (!mine.done) {
        if (_committing) {
            _committed.wait(lock);
            continue;
        }
        _committing = true;
        std::vector<PendingSave*> batch;
        batch.swap(_queue);
        lock.unlock();
        CommitTogether(batch);
        lock.lock();
        _committing = false;
        _committed.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteGameDataStore::CommitTogether(const std::vector<PendingSave*>& batch) {
    std::exception_ptr error;
    try {
        _pool.With(
            [&](Connection& connection) {
                connection.Execute("BEGIN IMMEDIATE");
                try {
                    // In the order they came, so a device's later save wins.
                    for (const PendingSave* save : batch) {
                        Statement statement(connection.Db(), Upsert);
                        statement.Bind(1, save->gameServiceId);
                        statement.Bind(2, save->appUuid);
                        statement.Bind(3, save->gameData);
                        statement.Bind(4, save->savedAtMillis);
                        if (statement.Step() != SQLITE_DONE) connection.Fail();
                    }
                    connection.Execute("COMMIT");
                } catch (...) {
                    sqlite3_exec(connection.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
                    throw;
                }
                return 0;
            },
            NeverBroken);
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(_queueMutex);
    for (PendingSave* save : batch) {
        save->error = error;
        save->done = true;
    }
}

std::optional<StoredGameData> SqliteGameDataStore::Load(const std::string& gameServiceId,
                                                        const std::string& appUuid) {
    return _pool.With(
        [&](Connection& connection) -> std::optional<StoredGameData> {
            Statement statement(connection.Db(), Select);
            statement.Bind(1, gameServiceId);
            statement.Bind(2, appUuid);
            const int step = statement.Step();
            if (step == SQLITE_DONE) return std::nullopt;
            if (step != SQLITE_ROW) connection.Fail();
            const auto* text = sqlite3_column_text(statement.Get(), 0);
            const int size = sqlite3_column_bytes(statement.Get(), 0);
            StoredGameData stored;
            if (text != nullptr) {
                stored.gameData.assign(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(size));
            }
            stored.savedAtMillis = sqlite3_column_int64(statement.Get(), 1);
            return stored;
        },
        NeverBroken);
}

}  // namespace LanternfallCloud
