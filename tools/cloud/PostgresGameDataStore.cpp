#include "PostgresGameDataStore.h"

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace LanternfallCloud {
namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS user_game_data ("
    " game_service_id TEXT NOT NULL,"
    " app_uuid TEXT NOT NULL,"
    " game_data TEXT NOT NULL,"
    " saved_at BIGINT NOT NULL,"
    " PRIMARY KEY (game_service_id, app_uuid))";
constexpr const char* Upsert =
    "INSERT INTO user_game_data (game_service_id, app_uuid, game_data, saved_at)"
    " VALUES ($1, $2, $3, $4::bigint)"
    " ON CONFLICT (game_service_id, app_uuid)"
    " DO UPDATE SET game_data = excluded.game_data, saved_at = excluded.saved_at";
constexpr const char* Select =
    "SELECT game_data, saved_at FROM user_game_data"
    " WHERE game_service_id = $1 AND app_uuid = $2";

// A result, cleared however the scope is left.
using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

}  // namespace

class PostgresGameDataStore::Connection {
public:
    explicit Connection(const std::string& connectionString)
        : _connection(PQconnectdb(connectionString.c_str())) {
        if (PQstatus(_connection) != CONNECTION_OK) {
            const std::string reason = PQerrorMessage(_connection);
            PQfinish(_connection);
            throw StoreError("postgresql: cannot connect: " + reason);
        }
    }
    ~Connection() { PQfinish(_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Broken() const { return PQstatus(_connection) != CONNECTION_OK; }

    // Runs one statement with text parameters; throws StoreError unless it gives `expected`.
    Result Run(const char* sql, const std::vector<std::string>& parameters,
               ExecStatusType expected) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const std::string& p : parameters) {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
        Result result(PQexecParams(_connection, sql, static_cast<int>(values.size()), nullptr,
                                   values.data(), lengths.data(), nullptr, 0),
                      &PQclear);
        if (PQresultStatus(result.get()) != expected) {
            throw StoreError(std::string("postgresql: ") + PQerrorMessage(_connection));
        }
        return result;
    }

private:
    PGconn* _connection;
};

namespace {

bool IsBroken(const PostgresGameDataStore::Connection& connection) {
    return connection.Broken();
}

}  // namespace

PostgresGameDataStore::PostgresGameDataStore(std::string connectionString)
    : _connectionString(std::move(connectionString)),
      _pool([this] { return std::make_unique<Connection>(_connectionString); }) {
    // Several processes may start at once; CREATE TABLE IF NOT EXISTS can then lose a race on
    // the catalogue, and the second try finds the table.
    for (int attempt = 0;; ++attempt) {
        try {
            _pool.With([](Connection& c) { return c.Run(CreateTable, {}, PGRES_COMMAND_OK), 0; },
                       IsBroken);
            return;
        } catch (const StoreError&) {
            if (attempt == 2) throw;
        }
    }
}

PostgresGameDataStore::~PostgresGameDataStore() = default;

template <class Use>
auto PostgresGameDataStore::WithRetry(Use use) {
    // A pooled connection dies silently when the database restarts or a proxy drops it; the
    // first statement on it fails and the connection is dropped. One more try, on a new
    // connection, keeps that from reaching a player. Both statements are safe to repeat.
    try {
        return _pool.With(use, IsBroken);
    } catch (const StoreError&) {
        return _pool.With(use, IsBroken);
    }
}

void PostgresGameDataStore::Save(const std::string& gameServiceId, const std::string& appUuid,
                                 const std::string& gameData, std::int64_t savedAtMillis) {
    WithRetry([&](Connection& c) {
        c.Run(Upsert, {gameServiceId, appUuid, gameData, std::to_string(savedAtMillis)},
              PGRES_COMMAND_OK);
        return 0;
    });
}

std::optional<StoredGameData> PostgresGameDataStore::Load(const std::string& gameServiceId,
                                                          const std::string& appUuid) {
    return WithRetry([&](Connection& c) -> std::optional<StoredGameData> {
        const Result result = c.Run(Select, {gameServiceId, appUuid}, PGRES_TUPLES_OK);
        if (PQntuples(result.get()) == 0) return std::nullopt;
        StoredGameData stored;
        stored.gameData.assign(PQgetvalue(result.get(), 0, 0),
                               static_cast<std::size_t>(PQgetlength(result.get(), 0, 0)));
        stored.savedAtMillis = std::stoll(PQgetvalue(result.get(), 0, 1));
        return stored;
    });
}

}  // namespace LanternfallCloud
