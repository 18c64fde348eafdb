#pragma once
// Database connections shared by the request threads: a thread takes one for a statement and
// gives it back, so no connection is ever used by two threads at once. Connections are made
// on demand; a broken one is dropped instead of being given back.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace LanternfallCloud {

template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;
    explicit ConnectionPool(Factory factory) : _factory(std::move(factory)) {}

    // Runs `use` with a connection; rethrows what it throws, after dropping the connection
    // when `broken` says the failure left it unusable.
    template <class Use, class Broken>
    auto With(Use use, Broken broken) {
        std::unique_ptr<Connection> connection = Take();
        try {
            auto result = use(*connection);
            Give(std::move(connection));
            return result;
        } catch (...) {
            if (!broken(*connection)) Give(std::move(connection));
            throw;
        }
    }

private:
    std::unique_ptr<Connection> Take() {
        {
            std::lock_guard lock(_mutex);
            if (!_idle.empty()) {
                std::unique_ptr<Connection> connection = std::move(_idle.back());
                _idle.pop_back();
                return connection;
            }
        }
        return _factory();
    }
    void Give(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
    }

    Factory _factory;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Connection>> _idle;
};

}  // namespace LanternfallCloud
